#pragma once
// The program's one window: the selected port, the camera's identity, the
// tool buttons and menus of every command, the camera pages in a tab
// control with the console as the last tab, the camera-memory page below
// them. It holds the command engine, receives its messages through Qt's
// event queue and decides after every change which commands are offered.
#include <QDialog>
#include <QPointer>
#include <map>
#include <string>

#include "app/controls/color_edit.h"
#include "app/controls/image_button.h"
#include "app/controls/tab_ctrl_ex.h"
#include "app/engine/command_engine.h"
#include "app/pages/cam_memory_page.h"
#include "app/pages/console_host.h"
#include "app/pages/console_page.h"
#include "app/console/console_output_pacer.h"
#include "app/window/window_poster.h"
#include "uikit/control_id.h"

class CLumora02App;
class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;

class CCamCtrlDlg : public QDialog, public clCommandEngine, public clConsoleHost {
public:
    // Control ids of the window and its menu.
    enum : int {
        kIdExit = 1, kIdCancel = 2, kIdTabCtrl = 101,
        kIdConnect = 1012, kIdDisconnect = 1013, kIdTextLoad = 1020, kIdAbout = 1021,
        kIdPortName = 1022, kIdCommSettings = 1023, kIdElapsed = 1027, kIdModel = 1028,
        kIdVersion = 1029, kIdSerial = 1030, kIdSerialLabel = 1031, kIdBaud = 1032,
        kIdTabFrame = 1040, kIdMemoryFrame = 1041, kIdTextSave = 1042, kIdSelectCamera = 1043,
        kIdHint = 1044, kIdStatus = 1045, kIdElapsedLabel = 1146, kIdCancelReceive = 1147,
        kMenuSelectCamera = 32771, kMenuTextSave = 32772, kMenuTextLoad = 32773, kMenuExit = 32774,
        kMenuConnect = 32775, kMenuDisconnect = 32776, kMenuCommSettings = 32777, kMenuAbout = 32778,
        kCommandExtra = 32779,
    };
    static constexpr uint32_t kPortReady = 0x96E696;    // light green
    static constexpr uint32_t kPortMissing = 0x9696E6;  // light red

    explicit CCamCtrlDlg(QWidget* parent = nullptr);
    ~CCamCtrlDlg() override;

    // Start-up: title, controls, pages, the last Camera Setting File, the
    // first refresh. App, PortName and BaudText are set before.
    bool OnInitDialog();
    void InitControls();
    // Every enable state, text and colour from the current state; the
    // arguments go on to the active tab's page and the memory page.
    void UpdateControls(intptr_t wParam, intptr_t lParam);
    void LocalizeMenu();
    void LoadLastConfig();
    void LoadCameraConfig();
    void UpdateTitle();

    // Commands of the buttons, menu items and the accelerator.
    void OnSelectCamera();
    void OnTextSave();
    void OnTextLoad();
    void OnConnect();
    void OnDisconnect();
    void OnCommSettings();
    void OnAbout();
    void OnExit();
    void OnExtraCommand();
    // Exit: asks first while connected; ends the window unless the answer is No.
    void OnOK();
    // The Close request of the title bar, the system menu or Alt+F4: true
    // when the window ends.
    bool OnSysClose();
    // The window's end: messages are no longer taken, the pages go.
    void OnDestroy();

    // What the pages and the console ask of the window.
    int EngineCommState() const override { return clCommandEngine::CommState; }
    bool EngineTextLoadActive() const override { return clCommandEngine::TextLoadActive; }
    int SendReportedCommand(std::u16string_view text) override;
    int SendConsoleCommand(std::u16string_view line) override;
    int ConsoleRows() const override { return consoleRows_; }
    void ShowWaitMessage(bool show, int textNumber, int captionNumber) override;
    QWidget* MessageBoxOwner() override { return this; }

    CLumora02App* App = nullptr;
    std::string PortName;
    std::string BaudText;
    QString BaseTitle;
    CCamPage_Console ConsolePage;
    CCamPage_CamMemory MemoryPage;
    CMFCTabCtrlEx* TabCtrl = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes nothing.
    void reject() override {}
    // The end of the window's run is the end of the window.
    void done(int result) override;

    void UpdateControls() override { UpdateControls(0, 0); }
    void AppendConsoleText(std::u16string_view text) override;
    bool OnCameraReplyLine(std::u16string_view text) override;
    void ShowMessageBox(int textNumber, int captionNumber) override;
    void FocusConsoleInput() override;
    bool WindowExists() const override { return !destroyed_; }

private:
    void CreateControls();
    void CreateMenu();
    // The command of a button or menu item.
    void OnCommand(int id);
    // A settings text file chosen in a dialog that remembers its folder
    // under key; empty when cancelled.
    std::string ChooseTextFile(bool open, int titleText, const char* key);
    QAction* MenuAction(int id) const;
    template <class T>
    T* Control(int id) const {
        return uikit::FindControl<T>(client_, id);
    }
    bool AskDisconnectAndExit();
    // Connected with no command and no replay running.
    bool Idle() const;
    // A box owned by the window with the exclamation icon and OK.
    void ShowExclamation(const QString& text, const QString& caption);
    void OnActiveTabChanged();

    WindowPoster poster_{this};
    ConsoleOutputPacer consolePacer_{[this] { OnConsoleOutput(); }};
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
    std::map<int, QMenu*> popups_;  // by position
    int32_t consoleRows_ = 1000;
    bool destroyed_ = false;
    bool commandRuns_ = false;  // a command of the buttons or menu, with its dialogs
    QPointer<QWidget> beforeCancel_;  // the control the focus came to Cancel receiving from
    // The watch of the focus's moves goes with the window's own part, before
    // the focus moves that the toolkit's part makes as it goes.
    QObject focusWatch_;
};
