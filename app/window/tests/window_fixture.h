#pragma once
// The main window over the camera simulator on a pseudo-terminal: a program
// folder of its own, the built-in COM port on the simulator's device, the
// window built as the program builds it (offscreen) and message boxes and
// file dialogs recorded instead of shown.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "app/core/tests/app_fixture.h"
#include "app/lumora02_app.h"
#include "app/console/console_edit.h"
#include "app/window/cam_ctrl_dlg.h"
#include "parvex.h"
#include "tests/fixtures/camsim/simulator.h"
#include "uikit/control_id.h"
#include "uikit/greyed_controls.h"
#include "uikit/tests/file_chooser_fake.h"
#include "uikit/tests/message_box_fake.h"

class MainWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(var);
        ::setenv("LANG", "en_US.UTF-8", 1);
        // The program folder's default camera, on both sides of the line.
        std::filesystem::create_directories(folder_ + "CamConf");
        std::filesystem::copy_file(LUMORA_BOOT_CAMERA_FILE, folder_ + "CamConf/_BootLumora.ini");
        ASSERT_TRUE(sim_.Camera().LoadCameraFile(LUMORA_BOOT_CAMERA_FILE));
        sim_.Camera().Define("GA", 2, 0, {5});
        sim_.Camera().SetMemoryDumpCommand("MD");
        sim_.Camera().SetIdentity("LX-SIM", "1.02", "000042");
        ASSERT_TRUE(sim_.Open());
        portName_ = sim_.DevicePath().substr(5);  // "pts/N"
        ::setenv("PARVEX_EXTRA_PORTS", portName_.c_str(), 1);
        ParvexEnumerationPorts();
    }
    void TearDown() override {
        Stop();
        sim_.Close();
        ProgramFolderTest::TearDown();
    }

    // The instance INI file: with the simulator's port selected, or none.
    void WriteIni(bool withPort, const std::string& more = {}) {
        std::string ini = more;
        if (withPort)
            ini += "[CAMERA_COMM_Ch00]\r\nSelectInterface=COM port(Build In)\r\nCOM Port Name=" + portName_ +
                   "\r\n[" + portName_ + "]\r\nBits per Second=115200\r\n";
        WriteFile("Lumora02_00.ini", ini);
    }

    // Start-up as the program does it, without the modal run.
    void Start() {
        app_ = std::make_unique<CLumora02App>();
        app_->ProgramFile = programFile_;
        window_ = std::make_unique<CCamCtrlDlg>();
        ASSERT_TRUE(app_->StartUp(*window_));
        window_->show();
    }
    void Stop() {
        window_.reset();
        if (app_) app_->Exit();
        app_.reset();
    }

    template <class T = QWidget>
    T* Control(int id) const {
        return uikit::FindControl<T>(window_.get(), id);
    }
    // Usable by the operator: a control greyed for a command may hold the focus, enabled.
    bool Enabled(int id) const { return Control(id)->isEnabled(); }

    // Runs the window's event loop until done() holds; false after 20 s.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The start-up is over once the window system has made the window
    // active and what that posted has run: a line edit without the focus
    // drops its selection then.
    bool StartedUp() {
        if (!PumpUntil([&] { return window_->isActiveWindow(); })) return false;
        QCoreApplication::sendPostedEvents();
        return true;
    }
    // Lets posted messages of the last moments arrive.
    static void Settle() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        while (std::chrono::steady_clock::now() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    bool ConnectWindow() {
        Control<QPushButton>(CCamCtrlDlg::kIdConnect)->click();
        return window_->Connected;
    }
    // The operator picks the console's tab; the window refreshes it. Its
    // input line and Send are usable once the window has shown the end of
    // any command before: a line typed into a greyed input is undone.
    bool ShowConsole() {
        window_->TabCtrl->setCurrentWidget(&window_->ConsolePage);
        return PumpUntil([&] { return Enabled(1015) && Enabled(1016); });
    }
    // Types a line into the console and sends it; waits until the camera got
    // that line and the window has shown the command's end.
    bool SendConsoleLine(const QString& line) {
        const size_t before = sim_.Received().size();
        if (!ShowConsole()) return false;
        Control<QLineEdit>(1015)->setText(line);
        Control<QPushButton>(1016)->click();
        return sim_.WaitForCommands(before + 1, 20000) && sim_.Received()[before].line == line.toStdString() &&
               PumpUntil([&] { return window_->EngineCommState() == kStateIdle && Enabled(1016); });
    }
    QString ConsoleText() const { return window_->ConsolePage.Output->toPlainText(); }

    camsim::Simulator sim_;
    std::string portName_;
    std::unique_ptr<CLumora02App> app_;
    std::unique_ptr<CCamCtrlDlg> window_;
    uikit::RecordingMessageBoxes boxes_;
    uikit::RecordingFileChooser files_;
};
