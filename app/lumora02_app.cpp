#include "app/lumora02_app.h"

#include <QApplication>
#include <QLabel>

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

int CLumora02App::InitInstance(int argc, char** argv) {
    RequestedInstance = ParseStartNumber(CommandLineAfterProgram(argc, argv));
    if (Init() != 0) {
        Exit();
        return 0;
    }
    // Stands in for the main window until it exists.
    QLabel window(QString::fromStdString(Stem + "  " + std::to_string(InstanceNumber) + "\n" + PortName + "  " +
                                         BaudText));
    window.setWindowTitle(QString::fromStdString(Stem));
    window.setMinimumSize(360, 120);
    window.setAlignment(Qt::AlignCenter);
    window.show();
    QApplication::exec();
    Exit();
    return 0;
}
