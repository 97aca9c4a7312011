/*
 * Runs the camera window, the meeting point of the operator's commands and the command engine.
 * Handlers that change the port, the camera file or the connection end with UpdateControls, which
 * works out the enable states and texts afresh from the current state. Engine messages come the
 * other way, as posted events that event() hands to the matching method. App has to be set before
 * OnInitDialog, which reads it at once. At the end the connection is dropped first, and then
 * OnDestroy stops the messages and removes the pages.
 */
#include "app/window/cam_ctrl_dlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>

#include "app/controls/app_text.h"
#include "app/console/console_edit.h"
#include "app/controls/program_icon.h"
#include "app/lumora02_app.h"
#include "app/window/about_dlg.h"
#include "app/window/os_bitness.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "uikit/control_id.h"
#include "uikit/enter_escape_guard.h"
#include "uikit/field_text.h"
#include "uikit/file_chooser.h"
#include "uikit/file_dialog_hlp.h"
#include "uikit/file_filter.h"
#include "uikit/greyed_controls.h"
#include "uikit/message_box.h"
#include "uikit/modal_run.h"
#include "uikit/text_table.h"

namespace {

// Joined to CamConfDir without a separator, so that folder string has to end with one.
constexpr char kDefaultCameraFile[] = "_BootLumora.ini";

// Shown when a settings text file could not be written.
const uikit::TextPair kSaveFailedText[] = {
    {u"設定テキストファイルを保存できませんでした。", u"The settings text file could not be saved."},
};

// A status field shows a new text from its start, without a selection; a
// refresh that keeps the text leaves the caret and selection where the
// operator (or a screen reader) put them.
void ShowField(QLineEdit* field, const QString& text) {
    if (uikit::ShowText(field, text)) field->setCursorPosition(0);
}

}  // namespace

CCamCtrlDlg::CCamCtrlDlg(QWidget* parent) : QDialog(parent) {
    // poster_ is a member and so is destroyed before the clCommandEngine base that holds this
    // pointer, which is why the destructor disconnects in its body.
    Poster = &poster_;
    CreateControls();
}

CCamCtrlDlg::~CCamCtrlDlg() {
    // The engine's threads must not outlive the poster and the pages.
    Disconnect();
    OnDestroy();
}

bool CCamCtrlDlg::OnInitDialog() {
    setWindowIcon(ProgramIcon());
    setSizeGripEnabled(true);
    // Kept apart from the shown title so that UpdateTitle can add a file name to it. With a stem
    // of Tool and a bitness of 3 it reads "Tool (64bit)".
    BaseTitle = QString::fromStdString(App->Stem) + QStringLiteral(" (") +
                QString::fromLatin1(BitnessText[GetOSBitness()]) + QStringLiteral(")");
    setWindowTitle(BaseTitle);
    Control<QWidget>(kIdExit)->hide();
    Control<QWidget>(kIdCancel)->setEnabled(false);
    Control<QWidget>(kIdCancel)->hide();
    // Captures the App pointer and reads CurrentPort at each call, so a port chosen later is seen
    // without setting the source again.
    CurrentPortSource = [app = App] { return app->CurrentPort; };
    Log = App->Log.get();
    HostInfo = &App->HostInfo;
    uikit::GuardEnterEscape(this);
    InitControls();
    UpdateControls(0, 0);
    return true;
}

void CCamCtrlDlg::UpdateControls(intptr_t wParam, intptr_t lParam) {
    const bool C = Connected;
    const bool I = !IsBusy();
    const bool P = App && App->CurrentPort != nullptr;
    const bool N = PortName != clApplication::kNoSettings;

    // Of the tab pages just the active one is refreshed; another catches up when it is selected,
    // through OnActiveTabChanged. The index is -1 without a tab control, and a page of another
    // kind fails the cast and is skipped.
    const int active = TabCtrl ? TabCtrl->currentIndex() : -1;
    if (active >= 0 && active < TabCtrl->Pages.size())
        if (auto* page = dynamic_cast<clCamPageBase*>(TabCtrl->Pages[active])) page->UpdateControlState(wParam, lParam);
    MemoryPage.UpdateControlState(wParam, lParam);

    // The two buttons show the connection as a pair, exactly one of them checked; update() then
    // asks for the repaint.
    Control<CImageButton>(kIdConnect)->Checked = C ? 1 : 0;
    Control<CImageButton>(kIdDisconnect)->Checked = C ? 0 : 1;
    Control<QWidget>(kIdConnect)->update();
    Control<QWidget>(kIdDisconnect)->update();
    ShowField(Control<QLineEdit>(kIdStatus), AppText(C ? 4 : 5));

    // Disabling the focused control keeps the focus on it while a command
    // runs, and parks it otherwise, instead of handing it on.
    const uikit::GreyedFor why = C && !I ? uikit::GreyedFor::Command : uikit::GreyedFor::State;
    const auto enable = [this, why](int id, bool enabled) {
        uikit::EnableControl(Control<QWidget>(id), enabled, why);
    };
    // With a port, exactly one of Connect and Disconnect is enabled; without one, neither is.
    enable(kIdConnect, P && !C);
    enable(kIdDisconnect, P && C);
    enable(kIdCommSettings, !C);
    ShowField(Control<QLineEdit>(kIdPortName), QString::fromStdString(PortName));
    ShowField(Control<QLineEdit>(kIdBaud), QString::fromStdString(BaudText));
    // Refused only while connected and busy: without a connection the camera file can be changed
    // and the settings saved at any time.
    enable(kIdSelectCamera, !C || I);
    enable(kIdTextSave, !C || I);
    enable(kIdTextLoad, I);
    // The ready colour needs both a port name and a port object; either one alone still shows
    // kPortMissing.
    Control<CColorEdit>(kIdPortName)->SetBkColor(N && P ? kPortReady : kPortMissing);
    ShowField(Control<QLineEdit>(kIdElapsed), QString::fromStdString(GetElapsedText()));
    // Cancelling applies to the receiving part of a command, so it is off while the engine is
    // still sending.
    const bool cancelUsable = C && !I && clCommandEngine::CommState != kStateSending;
    // A command that ends while Cancel receiving has the focus gives it back
    // to the control the operator came from, once more usable, rather than
    // leaving it where no one sees it; failing that, it waits on the window.
    if (!cancelUsable && I && focusWidget() == Control<QWidget>(kIdCancelReceive) && beforeCancel_ &&
        beforeCancel_->isEnabled() && beforeCancel_->isVisible())
        beforeCancel_->setFocus(Qt::OtherFocusReason);
    // Has to follow the focus check above, which works only while Cancel receiving still holds the
    // focus. That check in turn follows the other enable calls, so isEnabled() tells the new state
    // of the control going to get the focus.
    enable(kIdCancelReceive, cancelUsable);
    ShowField(Control<QLineEdit>(kIdModel), QString::fromStdU16String(TypeText));
    ShowField(Control<QLineEdit>(kIdVersion), QString::fromStdU16String(VersionText));
    ShowField(Control<QLineEdit>(kIdSerial), QString::fromStdU16String(SerialText));

    // The menu items repeat the conditions of their buttons; a change to one set has to be made in
    // the other as well.
    MenuAction(kMenuSelectCamera)->setEnabled(!C || I);
    MenuAction(kMenuTextSave)->setEnabled(!C || I);
    MenuAction(kMenuTextLoad)->setEnabled(I);
    MenuAction(kMenuConnect)->setEnabled(P && !C);
    MenuAction(kMenuDisconnect)->setEnabled(P && C);
    MenuAction(kMenuCommSettings)->setEnabled(!C);
}

// The posted message comes back through event(). OnDestroy sets destroyed_ before it removes the
// pages, so a tab change during that removal posts nothing.
void CCamCtrlDlg::OnActiveTabChanged() {
    // After the tab control's own handling of the change.
    if (WindowExists()) poster_.Post(EngineMessage::UpdateControls, 0);
}

void CCamCtrlDlg::LoadLastConfig() {
    const std::string last = App->LastConfigFile();
    if (!last.empty()) {
        App->CameraFile = last;
        LoadCameraConfig();
        UpdateTitle();
    } else {
        // The default file leaves the title as BaseTitle, without a file name.
        App->CameraFile = App->CamConfDir + kDefaultCameraFile;
        LoadCameraConfig();
    }
    UpdateControls(0, 0);
}

// Reads the path from App->CameraFile, so callers set that first. The pages are refreshed after
// the load to take up the new camera, and the identity texts are cleared because they belong to
// the camera before it. The fields on screen follow at the caller's UpdateControls.
void CCamCtrlDlg::LoadCameraConfig() {
    App->CurrentCamera->LoadCameraFile(App->CameraFile);
    App->CurrentCamera->RefreshPages();
    TypeText.clear();
    VersionText.clear();
    SerialText.clear();
}

void CCamCtrlDlg::UpdateTitle() {
    // Built from BaseTitle and not from the current title, so a second file replaces the first
    // name instead of being added behind it.
    setWindowTitle(BaseTitle + QStringLiteral(" - ") + QString::fromStdString(platform::FileNameOf(App->CameraFile)));
}

void CCamCtrlDlg::OnSelectCamera() {
    uikit::FileChooserRequest request;
    request.open = true;
    request.title = AppText(7);
    request.folder = QString::fromStdString(App->CamConfDir);
    request.filter = uikit::QtFileFilter(AppText(77));
    const std::optional<QString> chosen = uikit::ActiveFileChooser().Choose(this, request);
    // A cancelled dialog leaves the camera, the title and the stored LastConfig as they were.
    if (!chosen || chosen->isEmpty()) return;
    App->CameraFile = chosen->toStdString();
    LoadCameraConfig();
    UpdateTitle();
    // Stored only for a file the operator chose; LoadLastConfig does not write the default file
    // here.
    platform::IniWriteString(App->IniPath, "App", "LastConfig", App->CameraFile);
    UpdateControls(0, 0);
}

// Save and load pass different keys, so each remembers its own folder, and that folder is stored
// only after OK.
std::string CCamCtrlDlg::ChooseTextFile(bool open, int titleText, const char* key) {
    CFileDialogHlp dialog(open, QStringLiteral("txt"), AppText(129));
    dialog.Dialog.title = AppText(titleText);
    dialog.Section = "Path";
    dialog.Key = key;
    dialog.IniPath = App->IniPath;
    // The program folder is where the program runs from; the working
    // directory is left as the operator started it.
    dialog.SetInitialDir(App->AppDir);
    if (dialog.DoModal(this) != uikit::kResultOk) return {};
    dialog.SaveLastFolder();
    return dialog.GetPathName().toStdString();
}

void CCamCtrlDlg::OnTextSave() {
    const std::string path = ChooseTextFile(false, 9, "Text Save");
    if (path.empty()) return;
    // Any result other than 0 counts as a failed save.
    if (App->SaveSettingText(path) != 0)
        ShowExclamation(uikit::TableText(kSaveFailedText, 0, LanguageIndex), AppText(9));
    UpdateControls(0, 0);
}

bool CCamCtrlDlg::Idle() const { return Connected && !IsBusy(); }

void CCamCtrlDlg::OnTextLoad() {
    // Whatever path reaches it, Text Load opens no chooser over a running
    // replay or command.
    if (!Idle()) return;
    const std::string path = ChooseTextFile(true, 106, "Text Load");
    // Starting the replay refreshes the window.
    if (!path.empty()) StartTextLoad(path);
}

void CCamCtrlDlg::OnConnect() {
    Connect();
    // Runs whatever came of Connect, since the refresh reads Connected itself.
    UpdateControls(0, 0);
}

void CCamCtrlDlg::OnDisconnect() {
    Disconnect();
    UpdateControls(0, 0);
}

void CCamCtrlDlg::OnCommSettings() {
    if (App->CommSettingDialog() != uikit::kResultOk) return;
    // The window shows its own copies of these texts, so they are taken over again after OK; a
    // cancelled dialog changes nothing.
    PortName = App->PortName;
    BaudText = App->BaudText;
    UpdateControls(0, 0);
}

void CCamCtrlDlg::OnAbout() {
    CAboutDlg about(App->InterfaceNames, App->ProgramFile, this);
    uikit::RunModal(about);
}

void CCamCtrlDlg::OnExit() { OnOK(); }

void CCamCtrlDlg::OnExtraCommand() { App->CurrentCamera->OnExtraCommand(0, 0); }

// Returns true when the window may end. A No keeps both the window and the connection; a Yes
// disconnects before the caller goes on to done().
bool CCamCtrlDlg::AskDisconnectAndExit() {
    if (!Connected) return true;
    if (!uikit::AskYesNo(this, AppText(26), QString::fromStdString(App->Stem))) return false;
    Disconnect();
    return true;
}

void CCamCtrlDlg::OnOK() {
    if (!AskDisconnectAndExit()) return;
    done(uikit::kResultOk);
}

bool CCamCtrlDlg::OnSysClose() {
    if (!AskDisconnectAndExit()) return false;
    done(uikit::kResultOk);
    return true;
}

// Ignoring the event is what keeps the window open after a No.
void CCamCtrlDlg::closeEvent(QCloseEvent* event) {
    if (OnSysClose())
        event->accept();
    else
        event->ignore();
}

void CCamCtrlDlg::done(int result) {
    // The base hides the dialog first, so the pages are not taken out before the operator's eyes.
    QDialog::done(result);
    OnDestroy();
}

// Reached from done() and again from the destructor; the flag makes the second call do nothing. It
// is set before the pages go, so WindowExists() is already false while they are destroyed.
void CCamCtrlDlg::OnDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    poster_.Detach();
    if (App && App->CurrentCamera) App->CurrentCamera->DestroyPages();
}

bool CCamCtrlDlg::event(QEvent* event) {
    // The cast below relies on this test; events of other kinds keep their usual QDialog handling.
    if (event->type() != EngineEvent::Kind()) return QDialog::event(event);
    const auto* message = static_cast<EngineEvent*>(event);
    switch (message->Message) {
        case EngineMessage::UpdateControls: UpdateControls(0, message->LParam); break;
        // Reads nothing itself: the pacer decides whether to read now or at the end of the frame.
        case EngineMessage::ConsoleOutput: consolePacer_.Told(); break;
        case EngineMessage::ResponseLines: OnResponseLines(); break;
        case EngineMessage::CommandDone:
            // The reply's text shows before the focus and the wait message move on.
            consolePacer_.Flush();
            OnCommandDone();
            break;
        case EngineMessage::TextLoadDone: OnTextLoadDone(message->LParam); break;
    }
    return true;
}

int CCamCtrlDlg::SendReportedCommand(std::u16string_view text) {
    // The class name is needed: an unqualified call would reach this override again and never
    // return.
    return clCommandEngine::SendReportedCommand(text);
}

int CCamCtrlDlg::SendConsoleCommand(std::u16string_view line) {
    return clCommandEngine::SendConsoleCommand(line);
}

// Both numbers are rows of TextTable, with LanguageIndex choosing the column; they are ignored
// when hiding.
void CCamCtrlDlg::ShowWaitMessage(bool show, int textNumber, int captionNumber) {
    if (!App) return;
    if (show)
        App->ShowWaitMessage(true, TextTable[textNumber][LanguageIndex], TextTable[captionNumber][LanguageIndex]);
    else
        App->ShowWaitMessage(false, nullptr, nullptr);
}

void CCamCtrlDlg::AppendConsoleText(std::u16string_view text) {
    // The length goes along because a string view need not end in a null character.
    ConsolePage.Output->AddText(text.data(), text.size());
}

bool CCamCtrlDlg::OnCameraReplyLine(std::u16string_view text) {
    // Without an app or a camera the answer is false, the line not taken.
    return App && App->CurrentCamera && App->CurrentCamera->OnReceiveLine(platform::Utf16ToUtf8(text));
}

void CCamCtrlDlg::ShowMessageBox(int textNumber, int captionNumber) {
    // Caption 0 is not looked up as a text: it stands for the program's stem and a result box
    // instead of the exclamation box.
    if (captionNumber == 0)
        uikit::ShowResult(this, AppText(textNumber), QString::fromStdString(App ? App->Stem : std::string()));
    else
        ShowExclamation(AppText(textNumber), AppText(captionNumber));
}

void CCamCtrlDlg::ShowExclamation(const QString& text, const QString& caption) {
    uikit::MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = uikit::MsgIcon::Exclamation;
    uikit::ShowMessage(this, request);
}

void CCamCtrlDlg::FocusConsoleInput() { ConsolePage.FocusInput(); }
