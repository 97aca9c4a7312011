/*
 * Runs the program's life around one main window: InitInstance takes the start number from the
 * command line, StartUp prepares the core, the Qt texts and the window in that order, and the
 * window then runs modally until it closes. The overrides hand the core what needs a window or an
 * image. They share MainDialog, which is null outside that span.
 */
#include "app/lumora02_app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/controls/image_strip.h"
#include "app/controls/program_icon.h"
#include "app/controls/wait_msg_dlg.h"
#include "app/core/start_number.h"
#include "app/dialogs/comm_setting_dialog.h"
#include "app/texts/text_table.h"
#include "app/window/cam_ctrl_dlg.h"
#include "app/window/lumora_pages.h"
#include "platform/text.h"
#include "uikit/modal_run.h"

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

CLumora02App::CLumora02App() { Camera.Pages = &LumoraCameraPages(); }

CLumora02App::~CLumora02App() = default;

std::unique_ptr<WaitMessageView> CLumora02App::CreateWaitDialog() {
    return std::make_unique<CWaitMsgDlg>(MainDialog);
}

int CLumora02App::CommSettingDialog() { return RunCommSettingDialog(*this); }

void CLumora02App::CreateImageList() { ImageList = &ProgramImageList(); }

clApplication::Identity CLumora02App::CameraIdentity() const {
    if (!MainDialog) return {};
    return {platform::Utf16ToUtf8(MainDialog->TypeText), platform::Utf16ToUtf8(MainDialog->VersionText),
            platform::Utf16ToUtf8(MainDialog->SerialText)};
}

// Language index 0 loads Qt's Japanese texts; any other index leaves Qt's own. The translator is a
// member because installTranslator does not take ownership.
void CLumora02App::LoadToolkitTranslations() {
    if (LanguageIndex != 0) return;
    toolkitTexts_ = std::make_unique<QTranslator>();
    if (toolkitTexts_->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkitTexts_.get());
}

int CLumora02App::InitInstance(int argc, char** argv) {
    RequestedInstance = ParseStartNumber(CommandLineAfterProgram(argc, argv));
    QApplication::setWindowIcon(ProgramIcon());
    CCamCtrlDlg window;
    if (StartUp(window)) uikit::RunModal(window);
    // Runs after a failed StartUp too, and while the window still exists; MainDialog is cleared
    // before the local window is destroyed.
    Exit();
    MainDialog = nullptr;
    return 0;
}

bool CLumora02App::StartUp(CCamCtrlDlg& window) {
    // Set before Init, so CreateWaitDialog already has a parent while the core starts.
    MainDialog = &window;
    if (Init() != 0) return false;
    LoadToolkitTranslations();
    window.App = this;
    window.PortName = PortName;
    window.BaudText = BaudText;
    window.OnInitDialog();
    return true;
}
