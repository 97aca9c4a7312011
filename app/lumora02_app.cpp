#include "app/lumora02_app.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/app_text.h"
#include "app/controls/image_strip.h"
#include "app/controls/program_icon.h"
#include "app/controls/wait_msg_dlg.h"
#include "app/core/start_number.h"

namespace {

std::string CommandLineAfterProgram(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace

std::unique_ptr<WaitMessageView> CLumora02App::CreateWaitDialog() {
    return std::make_unique<CWaitMsgDlg>(window_);
}

void CLumora02App::CreateImageList() { ImageList = &ProgramImageList(); }

int CLumora02App::InitInstance(int argc, char** argv) {
    RequestedInstance = ParseStartNumber(CommandLineAfterProgram(argc, argv));
    QApplication::setWindowIcon(ProgramIcon());
    // Stands in for the main window until it exists: the port in use and
    // the communication settings.
    QWidget window;
    window_ = &window;
    if (Init() != 0) {
        Exit();
        return 0;
    }
    auto* instance = new QLabel(&window);
    auto* port = new QLabel(&window);
    auto* settings = new QPushButton(AppText(6), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(instance);
    layout->addWidget(port);
    layout->addWidget(settings);
    const auto refresh = [&] {
        instance->setText(QString::fromStdString(IniPath));
        port->setText(QString::fromStdString(PortName + "    " + BaudText));
    };
    refresh();
    QObject::connect(settings, &QPushButton::clicked, [&] {
        CommSettingDialog();
        refresh();
    });
    window.setWindowTitle(QString::fromStdString(Stem));
    window.setMinimumWidth(420);
    window.show();
    QApplication::exec();
    Exit();
    return 0;
}
