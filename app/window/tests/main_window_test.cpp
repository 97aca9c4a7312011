// The main window as the operator uses it, over the camera simulator.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "app/controls/color_edit.h"
#include "app/console/console_edit.h"
#include "app/texts/text_table.h"
#include "app/dialogs/cam_sel_dlg.h"
#include "app/window/about_dlg.h"
#include "uikit/modal_run.h"
#include "app/window/os_bitness.h"
#include "app/window/tests/window_fixture.h"
#include "platform/ini.h"
#include "tests/fixtures/camera/fixture_paths.h"
#include "uikit/file_filter.h"

// Failure messages show texts as text.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using D = CCamCtrlDlg;

// Reads the text back from the widget, so a test sees what the operator sees and not the window's
// PortName behind it.
QString PortField(const CCamCtrlDlg& w) { return uikit::FindControl<QLineEdit>(&w, D::kIdPortName)->text(); }
// BkColor holds the colour as 0x00BBGGRR, while Qt writes #RRGGBB. The two forms agree for
// 0x96E696, but 0x9696E6 is drawn as #e69696.
uint32_t PortColour(const CCamCtrlDlg& w) { return uikit::FindControl<CColorEdit>(&w, D::kIdPortName)->BkColor; }

// A text of the program's table: its number and its English wording.
struct TextRef {
    // Row index into TextTable. The popup list in the menu test also uses it as the position on
    // the menu bar.
    int number;
    // The English is written out in the test and not read from the table, so a changed English
    // wording makes the comparison fail. The Japanese comes from the table itself, so there the
    // row number is what gets checked.
    const char16_t* english;
    // Column 0 of a TextTable row is the Japanese wording. The number must be a valid row, since
    // the index is not checked here.
    QString In(bool japanese) const {
        return QString::fromUtf16(japanese ? TextTable[number][0] : english);
    }
};

// The operator clicks the menu bar's popup at position popup, then its item.
void ClickMenuItem(CCamCtrlDlg& window, int popup, int id) {
    // An ASSERT in this helper returns from the helper alone and the calling test goes on, so a
    // caller must check an effect of the click as well, as the file dialog test does by counting
    // requests.
    auto* bar = window.findChild<QMenuBar*>();
    QAction* title = bar->actions().at(popup);
    // actionGeometry is in the coordinates of the bar, which are what mouseClick expects for that
    // widget. The click goes through the normal mouse handling, so a popup that does not open is
    // noticed below.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    ASSERT_TRUE(menu->isVisible()) << popup;
    // Menu actions carry their command id in decimal as object name, so id 32771 is found as
    // "32771".
    QAction* item = window.findChild<QAction*>(QString::number(id));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    // Choosing an item closes the popup. One still open here means that the click did not land on
    // an item that could be chosen.
    EXPECT_FALSE(menu->isVisible()) << id;
}

TEST_F(MainWindowTest, StartWithoutPortOffersNoConnection) {
    WriteIni(false);
    Start();
    EXPECT_EQ(PortField(*window_), "No settings");
    EXPECT_EQ(PortColour(*window_), D::kPortMissing);
    EXPECT_FALSE(Enabled(D::kIdConnect));
    // 32775 is the Connect item of the Communication menu. Button and menu item must be disabled
    // together, or the menu would offer what the button refuses.
    EXPECT_FALSE(window_->findChild<QAction*>("32775")->isEnabled());
    EXPECT_TRUE(Enabled(D::kIdCommSettings));
    EXPECT_FALSE(Control(D::kIdExit)->isVisible());
    EXPECT_FALSE(Control(D::kIdCancel)->isVisible());
    EXPECT_FALSE(Control(D::kIdSerial)->isVisible());

    // Resizing only adds empty space.
    std::vector<QRect> before;
    // The loop after the resize must list the same ids in the same order, because the saved
    // rectangles are matched by position and not by id.
    for (int id : {D::kIdSelectCamera, D::kIdPortName, D::kIdTabCtrl, D::kIdHint, D::kIdCancelReceive})
        before.push_back(Control(id)->geometry());
    window_->resize(window_->width() + 200, window_->height() + 150);
    // Qt may post layout work instead of doing it inside resize, so the pending events are handled
    // before the geometry is compared.
    QCoreApplication::processEvents();
    size_t i = 0;
    for (int id : {D::kIdSelectCamera, D::kIdPortName, D::kIdTabCtrl, D::kIdHint, D::kIdCancelReceive})
        EXPECT_EQ(Control(id)->geometry(), before[i++]) << id;
}

// The port field is light green only for a named port that is also
// selected; Connect follows the selection alone.
TEST_F(MainWindowTest, PortFieldIsGreenOnlyForANamedSelectedPort) {
    WriteIni(true);
    Start();
    // Kept because the cases below set CurrentPort to null, and the selected port has to be put
    // back at the end.
    clCamPort* const port = app_->CurrentPort;
    ASSERT_NE(port, nullptr);
    const QString green = "#96e696", red = "#e69696";  // as drawn: #RRGGBB
    const struct {
        const char* name;
        bool named, selected;
        uint32_t colour;  // 0x00BBGGRR
        QString shown;
    } cases[] = {
        {"named and selected", true, true, 0x96E696, green},
        {"named, none selected", true, false, 0x9696E6, red},
        {"no settings, selected", false, true, 0x9696E6, red},
        {"no settings, none selected", false, false, 0x9696E6, red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The text "No settings" itself marks a port without a name, so the case needs no separate
        // flag.
        window_->PortName = c.named ? portName_ : "No settings";
        app_->CurrentPort = c.selected ? port : nullptr;
        // The members above are plain data. The field and the button follow them when
        // UpdateControls runs.
        window_->UpdateControls(0, 0);
        EXPECT_EQ(PortField(*window_).toStdString(), window_->PortName);
        EXPECT_EQ(PortColour(*window_), c.colour);
        // BkColor is the value asked for and the palette's Base is what Qt paints with. Checking
        // both catches a colour that is stored but never applied.
        EXPECT_EQ(Control(D::kIdPortName)->palette().color(QPalette::Base).name(), c.shown);
        EXPECT_EQ(Enabled(D::kIdConnect), c.selected);
    }
    // The last case leaves CurrentPort null, so the port chosen by Start is selected again before
    // the fixture ends the window.
    app_->CurrentPort = port;
}

TEST_F(MainWindowTest, CommunicationSettingsChangeThePortOnlyOnOk) {
    // The port is stored, but no interface is selected.
    WriteFile("Lumora02_00.ini", "[CAMERA_COMM_Ch00]\r\nCOM Port Name=" + portName_ + "\r\n[" + portName_ +
                                     "]\r\nBits per Second=38400\r\n");
    // The rate stands in a section named after the port, yet the window shows "No settings" for
    // it, because stored values count for nothing until an interface is selected.
    Start();
    EXPECT_EQ(Control<QLineEdit>(D::kIdBaud)->text(), "No settings");
    // Cancel comes first because it must leave the window without a port. After an OK the port
    // would already be set, and a Cancel that wrongly took over the choice could not be told
    // apart.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // The dialog runs its own event loop inside click(), so the driver has to exist before the
        // button is pressed. Otherwise nothing would answer the dialog and the click would not
        // return.
        uikit::ScopedModalDriver driver([&](QDialog& d) {
            auto& dialog = static_cast<CCamSelDlg&>(d);
            // The interface is chosen in both rounds, so the Cancel round shows that a choice
            // already made in the dialog is dropped.
            dialog.InterfaceCombo->setCurrentIndex(0);
            if (ok)
                uikit::FindControl<QPushButton>(&dialog, 1)->click();
            else
                dialog.reject();
        });
        Control<QPushButton>(D::kIdCommSettings)->click();
        EXPECT_EQ(PortField(*window_).toStdString(), ok ? portName_ : "No settings");
        // The file holds the bare number and the window adds the unit: 38400 becomes "38400 bps".
        EXPECT_EQ(Control<QLineEdit>(D::kIdBaud)->text(), ok ? "38400 bps" : "No settings");
        EXPECT_EQ(PortColour(*window_), ok ? D::kPortReady : D::kPortMissing);
        EXPECT_EQ(Enabled(D::kIdConnect), ok);
    }
}

TEST_F(MainWindowTest, AboutShowsTheLoadedInterfaces) {
    WriteIni(false);
    Start();
    // Counts the dialogs handled. The expectations inside the driver would pass unnoticed if About
    // never opened, and the count of 1 rules that out.
    int shown = 0;
    uikit::ScopedModalDriver driver([&](QDialog& d) {
        auto& about = static_cast<CAboutDlg&>(d);
        EXPECT_EQ(about.windowTitle(), "About");
        // Compares the start of the list alone, so further interfaces may follow the built-in one
        // without breaking the test.
        EXPECT_TRUE(about.InterfaceList->toPlainText().startsWith("COM port(Build In)"))
            << about.InterfaceList->toPlainText().toStdString();
        ++shown;
        about.accept();
    });
    // trigger() returns after the dialog has been accepted by the driver, so the count can be read
    // on the next line.
    window_->findChild<QAction*>("32778")->trigger();
    EXPECT_EQ(shown, 1);
}

TEST_F(MainWindowTest, TabsAreThePanelsAndTheConsoleWithTheFirstActive) {
    WriteIni(false);
    Start();
    const CMFCTabCtrlEx* tabs = window_->TabCtrl;
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Control Panel");
    EXPECT_EQ(tabs->tabText(1), "Control Panel-2");
    EXPECT_EQ(tabs->tabText(2), "Console");
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The console page is a member of the window and not a separately allocated widget, which
    // matters when the tabs are taken down below.
    EXPECT_EQ(tabs->Pages[2], &window_->ConsolePage);
    EXPECT_EQ(MemoryKind, 0);

    // Alt+Shift+F changes nothing.
    auto* extra = window_->findChild<QShortcut*>("32779");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->key(), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_F));
    const std::string fileBefore = app_->CameraFile;
    // Raises the shortcut's signal directly, so the handler runs without a key press or keyboard
    // focus.
    emit extra->activated();
    EXPECT_EQ(tabs->count(), 3);
    EXPECT_EQ(app_->CameraFile, fileBefore);
    EXPECT_TRUE(window_->isVisible());

    // The tool buttons' tooltips.
    for (const auto& [id, text] : {std::pair{D::kIdSelectCamera, "Select camera"}, {D::kIdTextLoad, "Text Load"},
                                   {D::kIdCancelReceive, "Cancel receiving"}, {D::kIdExit, "Exit"}})
        EXPECT_EQ(Control(id)->toolTip(), text);

    // Runs the clean-up by hand so that its result can be looked at while the window object still
    // exists.
    window_->OnDestroy();
    EXPECT_EQ(tabs->count(), 0);
    // A Qt parent deletes its children. ConsolePage is a member of the window, so it must have no
    // parent left, or it could be deleted as a child although it was never allocated on its own.
    EXPECT_EQ(window_->ConsolePage.parent(), nullptr);
}

// What the operator reads on the menus, in the tool buttons' tooltips and
// in the file dialogs, in English and in Japanese; each file dialog is
// opened by its button and by its menu item.
TEST_F(MainWindowTest, MenusTooltipsAndFileDialogsInBothLanguages) {
    // These numbers serve twice, as table row and as position on the bar, which works because the
    // three popup titles are rows 0 to 2 in bar order.
    const TextRef popups[] = {{0, u"File(&F)"}, {1, u"Communication(&C)"}, {2, u"Help(&H)"}};
    // position counts each action of the popup, including entries not listed here. That is why
    // File goes from 2 to 4 and Communication from 1 to 3.
    const struct {
        int popup, position, id;
        TextRef text;
    } menu[] = {
        {0, 0, 32771, {7, u"Select camera"}},
        {0, 1, 32772, {9, u"Text Save"}},
        {0, 2, 32773, {106, u"Text Load"}},
        {0, 4, 32774, {3, u"Exit(&X)"}},
        {1, 0, 32775, {4, u"Connect"}},
        {1, 1, 32776, {5, u"Disconnect"}},
        {1, 3, 32777, {6, u"Communication settings"}},
        {2, 0, 32778, {8, u"About"}},
    };
    // A button takes its tooltip from the same row as its menu item, for example row 7 for both
    // 1043 and 32771. Rows 132 and 130 are used by tooltips alone, and the Exit menu item has its
    // own row 3.
    const struct {
        int id;
        TextRef text;
    } tooltips[] = {
        {1043, {7, u"Select camera"}}, {1042, {9, u"Text Save"}}, {1020, {106, u"Text Load"}},
        {1012, {4, u"Connect"}},       {1013, {5, u"Disconnect"}}, {1023, {6, u"Communication settings"}},
        {1021, {8, u"About"}},         {1147, {132, u"Cancel receiving"}}, {1, {130, u"Exit"}},
    };
    // The filter has the form description|pattern, closed by a double bar. The expected value goes
    // through the same QtFileFilter as the program's, so this test covers the wording and not the
    // conversion.
    const TextRef textFiles{129, u"Text file(*.txt)|*.txt||"};
    const struct {
        int button, popup, item;
        bool open;
        TextRef title, filter;
        const char* suffix;
    } dialogs[] = {
        {1043, 0, 32771, true, {7, u"Select camera"}, {77, u"Camera Setting(*.ini)|*.ini||"}, ""},
        {1042, 0, 32772, false, {9, u"Text Save"}, textFiles, "txt"},
        {1020, 0, 32773, true, {106, u"Text Load"}, textFiles, ""},
    };
    WriteIni(true);
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        ::setenv("LANG", japanese ? "ja_JP.UTF-8" : "en_US.UTF-8", 1);
        // The window is started anew for each language, after LANG has been set, so that its texts
        // are built under the new setting.
        Start();
        const QList<QAction*> titles = window_->findChild<QMenuBar*>()->actions();
        // Later lines index titles with 0 to 2, so a wrong count must stop the test here.
        ASSERT_EQ(titles.size(), 3);
        for (const TextRef& p : popups) EXPECT_EQ(titles[p.number]->text(), p.In(japanese)) << p.number;
        for (const auto& m : menu) {
            SCOPED_TRACE(m.id);
            const QList<QAction*> items = titles[m.popup]->menu()->actions();
            ASSERT_LT(m.position, items.size());
            EXPECT_EQ(items[m.position]->objectName(), QString::number(m.id));
            EXPECT_EQ(items[m.position]->text(), m.text.In(japanese));
        }
        for (const auto& t : tooltips) EXPECT_EQ(Control(t.id)->toolTip(), t.text.In(japanese)) << t.id;

        ASSERT_TRUE(ConnectWindow());  // Text Load needs a connection
        for (const auto& d : dialogs) {
            SCOPED_TRACE(d.button);
            // Emptied for each row so that the count below covers this row's two openings and
            // nothing from the row before.
            files_.requests.clear();
            QTest::mouseClick(Control(d.button), Qt::LeftButton);
            ClickMenuItem(*window_, d.popup, d.item);
            // One request comes from the button and one from the menu item. The count also catches
            // a ClickMenuItem that gave up early.
            ASSERT_EQ(files_.requests.size(), 2u);
            for (const uikit::FileChooserRequest& r : files_.requests) {
                EXPECT_EQ(r.open, d.open);
                EXPECT_EQ(r.title, d.title.In(japanese));
                EXPECT_EQ(r.filter, uikit::QtFileFilter(d.filter.In(japanese)));
                EXPECT_EQ(r.defaultSuffix, d.suffix);
            }
            // Cancelled: the window is as it was.
            EXPECT_TRUE(Enabled(d.button));
            // No answer was queued, so the chooser counts as cancelled. A cancelled Text Load must
            // not leave the engine in a replay, or the next dialogs would be disabled.
            EXPECT_FALSE(window_->EngineTextLoadActive());
        }
        Stop();
    }
}

TEST_F(MainWindowTest, ConnectedConsoleLineIsEchoedAndAnsweredAndIdentityShown) {
    WriteIni(true);
    Start();
    EXPECT_EQ(PortField(*window_).toStdString(), portName_);
    EXPECT_EQ(PortColour(*window_), D::kPortReady);
    EXPECT_TRUE(Enabled(D::kIdConnect));
    ASSERT_TRUE(ConnectWindow());
    EXPECT_EQ(Control<QLineEdit>(D::kIdStatus)->text(), "Connect");
    EXPECT_FALSE(Enabled(D::kIdConnect));
    EXPECT_TRUE(Enabled(D::kIdDisconnect));

    ASSERT_TRUE(SendConsoleLine("GA7"));
    // The number after the command name is its value: "GA7" leaves 7 as the single value of GA in
    // the simulated camera.
    EXPECT_EQ(sim_.Camera().Values("GA"), std::vector<int32_t>{7});
    ASSERT_TRUE(SendConsoleLine("MD"));
    // The identity is parsed from the reply to the memory dump and shown later, so the test
    // handles events until the model appears. Version and serial number are then expected without
    // a further wait.
    ASSERT_TRUE(PumpUntil([&] { return Control<QLineEdit>(D::kIdModel)->text() == "LX-SIM"; }));
    EXPECT_EQ(Control<QLineEdit>(D::kIdVersion)->text(), "1.02");
    EXPECT_EQ(Control<QLineEdit>(D::kIdSerial)->text(), "000042");
    Settle();
    // The console must hold both sides of the exchange: the echo of the sent line and the text of
    // the camera's reply.
    EXPECT_TRUE(ConsoleText().contains("GA7\n")) << ConsoleText().toStdString();
    EXPECT_TRUE(ConsoleText().contains("Type=LX-SIM")) << ConsoleText().toStdString();
    EXPECT_TRUE(boxes_.shown.empty());

    Control<QPushButton>(D::kIdDisconnect)->click();
    // Read straight after click() with no waiting, so disconnecting has to be complete when the
    // button's handler returns.
    EXPECT_FALSE(window_->Connected);
    EXPECT_EQ(Control<QLineEdit>(D::kIdStatus)->text(), "Disconnect");
    EXPECT_TRUE(Enabled(D::kIdConnect));
}

// A refresh sets a status field only when its text changes: each setting
// repaints the field and tells screen readers of a new text. Setting a
// field's text clears its modified mark, so a field set again loses it. A
// field that keeps its text keeps the caret and selection of a reader in
// it; a new text is shown from its start.
TEST_F(MainWindowTest, StatusFieldsAreSetOnlyWhenTheirTextChanges) {
    WriteIni(true);
    Start();
    // Start-up refreshes must be over before the first marks are set, or one of them would be
    // counted against the first step.
    ASSERT_TRUE(StartedUp());
    const int fields[] = {D::kIdPortName, D::kIdBaud,   D::kIdModel,  D::kIdVersion,
                          D::kIdSerial,   D::kIdStatus, D::kIdElapsed};
    const struct {
        const char* name;
        // A step returns nothing because the ASSERT macros used in some steps can leave only a
        // void function.
        std::function<void()> step;
        std::set<int> changed;
    } steps[] = {
        {"a refresh", [&] { window_->UpdateControls(0, 0); }, {}},
        {"another port name and rate",
         [&] {
             // Display texts, changed without touching the selected port. The connect step that
             // follows still succeeds and expects the status field alone to change, so these
             // made-up values must also survive connecting.
             window_->PortName = "ttyUSB7";
             window_->BaudText = "9600 bps";
             window_->UpdateControls(0, 0);
         },
         {D::kIdPortName, D::kIdBaud}},
        {"connect", [&] { ASSERT_TRUE(ConnectWindow()); }, {D::kIdStatus}},
        {"a memory dump", [&] { ASSERT_TRUE(SendConsoleLine("MD")); },
         {D::kIdModel, D::kIdVersion, D::kIdSerial, D::kIdElapsed}},
        {"a refresh after it", [&] { window_->UpdateControls(0, 0); }, {}},
    };
    // Caret, selection start and length.
    const auto place = [&](int id) {
        // selectionStart is -1 without a selection, so a field that was just set gives (0, -1, 0).
        const auto* field = Control<QLineEdit>(id);
        return std::tuple{field->cursorPosition(), field->selectionStart(), field->selectedText().size()};
    };
    // The steps build on each other and cannot be reordered: the dump needs the connection, and
    // the last refresh must find the dump's values already shown.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        std::map<int, std::tuple<int, int, qsizetype>> before;
        for (int id : fields) {
            auto* field = Control<QLineEdit>(id);
            // The mark serves as a probe: set here by the test, cleared by setText, and looked for
            // after the step.
            field->setModified(true);
            // A reader's place: the second character selected, the caret after it.
            if (field->text().size() >= 2) field->setSelection(1, 1);
            // Taken after the selection is made. For "LX-SIM", setSelection(1, 1) selects the "X"
            // and gives (2, 1, 1). A field with fewer than two characters gets no new selection
            // and keeps its place.
            before[id] = place(id);
        }
        s.step();
        // Waits for refreshes that follow the step, so that a late and needless setText is counted
        // too.
        Settle();
        std::set<int> set;
        for (int id : fields) {
            if (!Control<QLineEdit>(id)->isModified()) set.insert(id);
            EXPECT_EQ(place(id), s.changed.count(id) ? std::tuple(0, -1, qsizetype{0}) : before[id]) << id;
        }
        // Comparing whole sets fails in both directions: for a field that was set without need and
        // for one that should have changed and did not.
        EXPECT_EQ(set, s.changed);
    }
    EXPECT_EQ(Control<QLineEdit>(D::kIdModel)->text(), "LX-SIM");
    EXPECT_EQ(Control<QLineEdit>(D::kIdElapsed)->text(), "00:00");
}

TEST_F(MainWindowTest, PanelSendReachesTheCameraAndRepliesUpdateThePanels) {
    WriteIni(true);
    Start();
    ASSERT_TRUE(ConnectWindow());
    // Send is enabled some time after connecting, and a click on a disabled button does nothing,
    // so the test waits for it.
    ASSERT_TRUE(PumpUntil([&] { return Enabled(1741); }));  // GAIN_G_ODD's Send
    Control<QLineEdit>(1701)->setText("300");
    Control<QPushButton>(1741)->click();
    ASSERT_TRUE(PumpUntil([&] { return sim_.Camera().Values("GGO") == std::vector<int32_t>{300}; }));
    // The camera holds the value before the engine has finished with the reply. The next command
    // has to wait until the engine is idle and the panel has been refreshed.
    ASSERT_TRUE(PumpUntil([&] { return window_->EngineCommState() == kStateIdle && Enabled(1741); }));

    // A value set behind the panel's back comes back with the memory dump,
    // together with the camera's identity.
    sim_.Camera().Define("GGO", 2, 0, {412});
    // The simulator is told to treat DUMP as the request for its memory dump before button 1073 is
    // pressed. Until the reply arrives, the panel still shows the 300 sent earlier.
    sim_.Camera().SetMemoryDumpCommand("DUMP");
    Control<QPushButton>(1073)->click();
    ASSERT_TRUE(PumpUntil([&] { return Control<QLineEdit>(D::kIdModel)->text() == "LX-SIM"; }));
    EXPECT_EQ(Control<QLineEdit>(D::kIdVersion)->text(), "1.02");
    // The identity and the panel values are waited for separately, since the model being shown
    // does not prove that the panel is already up to date.
    ASSERT_TRUE(PumpUntil([&] { return Control<QLineEdit>(1701)->text() == "412"; }));
    Settle();
    EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(MainWindowTest, FailedConnectIsShownAndLeavesTheWindowDisconnected) {
    WriteIni(true);
    Start();
    // Another program holds the device. (Closing the simulator instead would
    // free its number for a parallel test's pseudo-terminal.)
    const int holder = ::open(sim_.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // flock locks belong to the open file description, so this lock keeps out a second open even
    // within the same process and can stand for another program. LOCK_NB makes a lock held
    // elsewhere fail the test at once instead of blocking it.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(ConnectWindow());
    ::close(holder);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, "Can't open port.");
    EXPECT_EQ(boxes_.shown[0].caption, "Failed in connection.");
    EXPECT_EQ(boxes_.shown[0].icon, uikit::MsgIcon::Exclamation);
    // The button must not stay pressed after the failure, or it would show a connection that does
    // not exist.
    EXPECT_EQ(Control<CImageButton>(D::kIdConnect)->Checked, 0);
    EXPECT_TRUE(Enabled(D::kIdConnect));
    EXPECT_EQ(Control<QLineEdit>(D::kIdStatus)->text(), "Disconnect");
}

// The enable table, state by state: connected, engine state, text load.
TEST_F(MainWindowTest, EnableTableFollowsTheEngineState) {
    WriteIni(true);
    Start();
    // Disconnect is available in each connected state. Cancel is offered while a reply is awaited
    // or received and between the lines of a text load, but not while sending. An idle engine
    // during a text load still counts as busy, so the input stays disabled there.
    const struct {
        const char* name;
        bool connected;
        int state;
        bool textLoad;
        bool connect, disconnect, comm, select, save, load, cancel, input;
    } cases[] = {
        {"not connected", false, kStateDisconnected, false, true, false, true, true, true, false, false, false},
        {"idle", true, kStateIdle, false, false, true, false, true, true, true, false, true},
        {"sending", true, kStateSending, false, false, true, false, false, false, false, false, false},
        {"waiting", true, kStateWaitFirst, false, false, true, false, false, false, false, true, false},
        {"receiving", true, kStateReceiving, false, false, true, false, false, false, false, true, false},
        {"text load between lines", true, kStateIdle, true, false, true, false, false, false, false, true, false},
        {"text load sending", true, kStateSending, true, false, true, false, false, false, false, false, false},
    };
    window_->TabCtrl->setCurrentIndex(2);  // the console's input follows the same state
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the state directly, without opening a port, so that each combination can be reached
        // without timing. The qualified names pick the members of the engine base class.
        window_->Connected = c.connected;
        window_->clCommandEngine::CommState = c.state;
        window_->clCommandEngine::TextLoadActive = c.textLoad;
        window_->UpdateControls(0, 0);
        const std::pair<int, bool> expected[] = {
            {D::kIdConnect, c.connect},   {D::kMenuConnect, c.connect},   {D::kIdDisconnect, c.disconnect},
            {D::kMenuDisconnect, c.disconnect}, {D::kIdCommSettings, c.comm}, {D::kMenuCommSettings, c.comm},
            {D::kIdSelectCamera, c.select}, {D::kMenuSelectCamera, c.select}, {D::kIdTextSave, c.save},
            {D::kMenuTextSave, c.save},   {D::kIdTextLoad, c.load},       {D::kMenuTextLoad, c.load},
            {D::kIdCancelReceive, c.cancel}, {D::kIdAbout, true},         {D::kMenuAbout, true},
            {D::kMenuExit, true},         {1015, c.input},                {1016, c.input},
        };
        for (const auto& [id, enabled] : expected) {
            SCOPED_TRACE(id);
            // Command ids from 32768 up belong to menu actions, which are found by object name.
            // Smaller ids belong to controls in the window.
            if (id >= 32768)
                EXPECT_EQ(window_->findChild<QAction*>(QString::number(id))->isEnabled(), enabled);
            else
                EXPECT_EQ(Enabled(id), enabled);
        }
        // The two buttons work as a pair: exactly one is checked, and it shows the connection and
        // not the last click.
        EXPECT_EQ(Control<CImageButton>(D::kIdConnect)->Checked, c.connected ? 1 : 0);
        EXPECT_EQ(Control<CImageButton>(D::kIdDisconnect)->Checked, c.connected ? 0 : 1);
    }
    // Puts back the state of a window without a connection. A window that still believed itself
    // connected would ask the operator before closing.
    window_->Connected = false;
    window_->clCommandEngine::CommState = kStateDisconnected;
    window_->clCommandEngine::TextLoadActive = false;
}

TEST_F(MainWindowTest, RunningCommandAndItsCancel) {
    WriteIni(true);
    Start();
    ASSERT_TRUE(ConnectWindow());
    camsim::Script silent;
    // A command without any reply keeps the engine waiting, which leaves time to look at the
    // controls and to press Cancel.
    silent.silent = true;
    sim_.SetScript("WAIT", silent);
    ASSERT_TRUE(ShowConsole());
    Control<QLineEdit>(1015)->setText("WAIT");
    Control<QPushButton>(1016)->click();
    ASSERT_TRUE(PumpUntil([&] { return Enabled(D::kIdCancelReceive); }));
    EXPECT_FALSE(Enabled(D::kIdSelectCamera));
    EXPECT_FALSE(Enabled(D::kIdTextSave));
    EXPECT_FALSE(Enabled(D::kIdTextLoad));
    EXPECT_TRUE(Enabled(D::kIdDisconnect));
    Control<QPushButton>(D::kIdCancelReceive)->click();
    // Engine state and controls are both waited for, because the buttons change with a refresh and
    // not at the moment the engine becomes idle.
    ASSERT_TRUE(PumpUntil([&] { return window_->EngineCommState() == kStateIdle && Enabled(D::kIdTextLoad); }));
    // Tells a cancel apart from other ways a command can end. The operator asked for it, so no
    // message box may appear either.
    EXPECT_EQ(window_->LastResult, kResultCancelled);
    Settle();
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_FALSE(Enabled(D::kIdCancelReceive));
}

TEST_F(MainWindowTest, TextSaveWritesTheFileWithIdentityAndAFailureIsShown) {
    WriteIni(true, "[App]\r\nLastConfig=" + std::string(kFixtureCameraFile) + "\r\n");
    Start();
    ASSERT_TRUE(ConnectWindow());
    ASSERT_TRUE(SendConsoleLine("MD"));
    // The saved file contains the identity, so saving must wait until the window has it.
    ASSERT_TRUE(PumpUntil([&] { return window_->TypeText == u"LX-SIM"; }));

    const std::string saved = folder_ + "texts/saved.txt";
    std::filesystem::create_directories(folder_ + "texts");
    // The answer is queued before the click because the chooser is asked while click() is still
    // running.
    files_.answers.push_back(QString::fromStdString(saved));
    Control<QPushButton>(D::kIdTextSave)->click();
    ASSERT_EQ(files_.requests.size(), 1u);
    EXPECT_FALSE(files_.requests[0].open);
    EXPECT_EQ(files_.requests[0].folder.toStdString(), folder_);  // the program folder by default
    const std::string text = ReadFile("texts/saved.txt");
    EXPECT_NE(text.find("LX-SIM"), std::string::npos) << text;
    EXPECT_NE(text.find("1.02"), std::string::npos) << text;
    EXPECT_TRUE(boxes_.shown.empty());
    // The chosen file's folder is stored with a trailing slash and without the file name.
    EXPECT_EQ(platform::IniReadString(app_->IniPath, "Path", "Text Save", ""), folder_ + "texts/");

    // A folder in place of the file: nothing written, the operator is told.
    files_.answers.push_back(QString::fromStdString(folder_ + "texts"));
    // A folder cannot be opened as a file for writing, so this save fails without depending on
    // access rights.
    Control<QPushButton>(D::kIdTextSave)->click();
    ASSERT_EQ(files_.requests.size(), 2u);
    // The first save decides where the second dialog opens.
    EXPECT_EQ(files_.requests[1].folder.toStdString(), folder_ + "texts/");
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, "The settings text file could not be saved.");
    EXPECT_EQ(boxes_.shown[0].icon, uikit::MsgIcon::Exclamation);
}

TEST_F(MainWindowTest, TextLoadReplaysIntoTheCamera) {
    WriteIni(true);
    // Four kinds of line: a comment, a plain command, a pause directive and a command followed by
    // a tab and a remark.
    WriteFile("replay.txt", "// settings\r\nGA7\r\n@pause 10\r\nGA9\tcomment\r\n");
    Start();
    ASSERT_TRUE(ConnectWindow());
    files_.answers.push_back(QString::fromStdString(folder_ + "replay.txt"));
    Control<QPushButton>(D::kIdTextLoad)->click();
    ASSERT_EQ(files_.requests.size(), 1u);
    EXPECT_TRUE(files_.requests[0].open);
    EXPECT_EQ(files_.requests[0].folder.toStdString(), folder_);
    // The replay goes on in the event loop after the click has returned, so it is still active
    // here and its end has to be waited for.
    EXPECT_TRUE(window_->EngineTextLoadActive());
    EXPECT_FALSE(Enabled(D::kIdTextLoad));
    ASSERT_TRUE(PumpUntil([&] { return !window_->EngineTextLoadActive(); }));
    EXPECT_EQ(sim_.Camera().Values("GA"), std::vector<int32_t>{9});
    // Four lines give two received commands, since the comment and the pause are handled in the
    // program. The final value 9 shows that GA9 came after GA7.
    EXPECT_EQ(sim_.Received().size(), 2u);
    EXPECT_TRUE(Enabled(D::kIdTextLoad));
    EXPECT_TRUE(boxes_.shown.empty());
}

// Text Load and Text Save each open in the folder remembered under their own
// key and remember the chosen file's folder there, leaving the other's alone.
TEST_F(MainWindowTest, TextLoadAndTextSaveKeepTheirOwnFolders) {
    for (const char* dir : {"load", "save", "picked"}) std::filesystem::create_directories(folder_ + dir);
    WriteFile("picked/replay.txt", "GA7\r\n");
    const struct {
        const char* key;
        const char* otherKey;
        int button;
        const char* folder;  // where it opens
        const char* file;    // chosen in picked/
    } cases[] = {
        {"Text Load", "Text Save", D::kIdTextLoad, "load/", "replay.txt"},
        {"Text Save", "Text Load", D::kIdTextSave, "save/", "saved.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Written again for each case, because the case before has changed its own key to the
        // picked folder.
        WriteIni(true, "[Path]\r\nText Load=" + folder_ + "load/\r\nText Save=" + folder_ + "save/\r\n");
        // Read back before Start, so the later comparison is with the stored value as the ini
        // reader returns it.
        const std::string otherFolder = platform::IniReadString(folder_ + "Lumora02_00.ini", "Path", c.otherKey, "");
        Start();
        ASSERT_TRUE(ConnectWindow());
        files_.requests.clear();
        files_.answers.push_back(QString::fromStdString(folder_ + "picked/" + c.file));
        QTest::mouseClick(Control(c.button), Qt::LeftButton);
        ASSERT_EQ(files_.requests.size(), 1u);
        EXPECT_EQ(files_.requests[0].folder.toStdString(), folder_ + c.folder);
        // A text load has to finish before the window is stopped. After a save no replay is
        // active, so the same condition serves both cases.
        ASSERT_TRUE(PumpUntil([&] { return !window_->EngineTextLoadActive() && Enabled(D::kIdTextLoad); }));
        EXPECT_EQ(platform::IniReadString(app_->IniPath, "Path", c.key, ""), folder_ + "picked/");
        EXPECT_EQ(platform::IniReadString(app_->IniPath, "Path", c.otherKey, ""), otherFolder);
        EXPECT_TRUE(boxes_.shown.empty());
        Stop();
    }
    // Both commands did their work.
    EXPECT_EQ(sim_.Camera().Values("GA"), std::vector<int32_t>{7});
    // The folder keys alone would also change if a command merely remembered the folder, so the
    // results of the load and of the save are checked as well.
    EXPECT_TRUE(std::filesystem::exists(folder_ + "picked/saved.txt"));
}

TEST_F(MainWindowTest, ExitAndCloseWhileConnectedAskFirst) {
    WriteIni(true);
    const struct {
        const char* name;
        bool close;  // the title bar's Close, else the Exit menu item
        uikit::MsgAnswer answer;
    } cases[] = {
        {"Exit, No", false, uikit::MsgAnswer::No},
        {"Exit, Yes", false, uikit::MsgAnswer::Yes},
        {"Close, No", true, uikit::MsgAnswer::No},
        {"Close, Yes", true, uikit::MsgAnswer::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ASSERT_TRUE(ConnectWindow());
        // Messages from the round before would spoil the count of one below.
        boxes_.shown.clear();
        boxes_.answers.push_back(c.answer);
        // What the connection is when the window ends: closed already.
        std::optional<bool> connectedAtEnd, portOpenAtEnd;
        // The values are taken inside the signal, because a look afterwards could not tell whether
        // the port was closed before or after the window ended. The lambda refers to locals of
        // this round, so the window must be done with before the round ends.
        QObject::connect(window_.get(), &QDialog::finished, [&] {
            connectedAtEnd = window_->Connected.load();
            portOpenAtEnd = app_->CurrentPort->IsConnected() != 0;
        });
        if (c.close)
            window_->close();
        else
            ClickMenuItem(*window_, 0, D::kMenuExit);
        ASSERT_EQ(boxes_.shown.size(), 1u);
        EXPECT_EQ(boxes_.shown[0].text, "Does it disconnect and exit?");
        EXPECT_EQ(boxes_.shown[0].caption, "Lumora02");
        EXPECT_EQ(boxes_.shown[0].buttons, uikit::MsgButtons::YesNo);
        // With No as the default button, pressing Enter on the question keeps the connection.
        EXPECT_EQ(boxes_.shown[0].defaultButton, uikit::MsgAnswer::No);
        const bool yes = c.answer == uikit::MsgAnswer::Yes;
        EXPECT_EQ(window_->isVisible(), !yes);
        EXPECT_EQ(window_->Connected.load(), !yes);
        EXPECT_EQ(app_->CurrentPort->IsConnected() != 0, !yes);
        if (yes) {
            // Closing by the title bar must give the same result as Exit, although a plain QDialog
            // reports Rejected when it is closed.
            EXPECT_EQ(window_->result(), QDialog::Accepted);
            EXPECT_EQ(connectedAtEnd, false);
            EXPECT_EQ(portOpenAtEnd, false);
        } else {
            // After No the finished signal must not have been sent at all, so the optional is
            // still empty.
            EXPECT_FALSE(connectedAtEnd.has_value());
        }
        Stop();
    }
    // Without a connection nothing is asked.
    Start();
    boxes_.shown.clear();
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(MainWindowTest, EscapeAndEnterCloseNothing) {
    WriteIni(true);
    Start();
    window_->activateWindow();
    // The key is tried on the window itself, a button, the port field and the console input, since
    // each kind of widget handles or passes on these keys in its own way.
    for (QWidget* target : {static_cast<QWidget*>(window_.get()), Control(D::kIdSelectCamera),
                            Control(D::kIdPortName), Control(1015)}) {
        // A plain QDialog closes on Escape and presses its default button on Enter. The main
        // window must do neither, or a stray key would end the session.
        for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            target->setFocus();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            // sendEvent delivers the key directly and returns when it has been handled, so
            // visibility can be checked without waiting.
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(target, &release);
            EXPECT_TRUE(window_->isVisible()) << target->objectName().toStdString() << " " << key;
        }
    }
    EXPECT_TRUE(files_.requests.empty());  // no button was pressed
    EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(MainWindowTest, LastConfigChoosesTheCameraFileAndTitle) {
    // A folder whose name ends in .ini, for the case where the remembered path exists but is not a
    // file.
    std::filesystem::create_directories(folder_ + "CamConf/folder.ini");
    WriteFile("cam.ini", "[GAIN_G_ODD]\r\nEnable=1\r\nType=2\r\nCommand=GGO\r\n");
    WriteFile("gone.ini", "");
    std::filesystem::remove(folder_ + "gone.ini");
    // The title names the bitness, which depends on the machine running the test, so the expected
    // text is built with the same function as used for the table index.
    const std::string base = std::string("Lumora02 (") + BitnessText[GetOSBitness()] + ")";
    const struct {
        const char* name;
        std::string lastConfig;  // empty: no key
        std::string cameraFile;
        std::string title;
    } cases[] = {
        {"present", folder_ + "cam.ini", folder_ + "cam.ini", base + " - cam.ini"},
        {"missing", "", folder_ + "CamConf/_BootLumora.ini", base},
        {"deleted file", folder_ + "gone.ini", folder_ + "CamConf/_BootLumora.ini", base},
        {"a folder", folder_ + "CamConf/folder.ini", folder_ + "CamConf/_BootLumora.ini", base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing case writes no App section at all, which differs from a key that points to a
        // file no longer there.
        WriteIni(false, c.lastConfig.empty() ? "" : "[App]\r\nLastConfig=" + c.lastConfig + "\r\n");
        Start();
        EXPECT_EQ(app_->CameraFile, c.cameraFile);
        // The file name is added to the title for a remembered file that was loaded. When the
        // default file is used in its place, the title stays bare.
        EXPECT_EQ(window_->windowTitle().toStdString(), c.title);
        // Only the default file offers a memory dump.
        EXPECT_EQ(app_->CurrentCamera->FindBySection("X_MEM_DUMP")->Enable, c.name == std::string("present") ? 0 : 1);
        Stop();
    }
}

TEST_F(MainWindowTest, SelectCameraLoadsRemembersAndEmptiesTheIdentity) {
    WriteIni(true);
    Start();
    // The camera has reported its identity.
    const std::pair<int, const char*> identity[] = {
        {D::kIdModel, "LX-SIM"}, {D::kIdVersion, "1.02"}, {D::kIdSerial, "000042"}};
    ASSERT_TRUE(ConnectWindow());
    ASSERT_TRUE(SendConsoleLine("MD"));
    ASSERT_TRUE(PumpUntil([&] { return Control<QLineEdit>(D::kIdSerial)->text() == "000042"; }));
    for (const auto& [id, text] : identity) EXPECT_EQ(Control<QLineEdit>(id)->text(), text) << id;
    files_.answers.push_back(QString::fromStdString(std::string(kFixtureCameraFile)));
    Control<QPushButton>(D::kIdSelectCamera)->click();
    ASSERT_EQ(files_.requests.size(), 1u);
    EXPECT_EQ(files_.requests[0].folder.toStdString(), folder_ + "CamConf/");
    EXPECT_EQ(files_.requests[0].title, "Select camera");
    EXPECT_EQ(app_->CameraFile, kFixtureCameraFile);
    EXPECT_TRUE(window_->windowTitle().endsWith(" - fixture_camera.ini"));
    // Stored at once under the key that Start reads, so the next start opens the same camera file.
    EXPECT_EQ(platform::IniReadString(app_->IniPath, "App", "LastConfig", ""), kFixtureCameraFile);
    // The identity was reported under the previous camera file and must not be shown beside the
    // new one. The fields stay empty although the window is still connected.
    for (const auto& [id, text] : identity) EXPECT_EQ(Control<QLineEdit>(id)->text(), "") << id;

    // Cancelled: nothing changes.
    Control<QPushButton>(D::kIdSelectCamera)->click();
    // The single queued answer was used up by the first click, so the second dialog is cancelled
    // and the file chosen before must remain.
    EXPECT_EQ(app_->CameraFile, kFixtureCameraFile);
}

TEST(OsBitness, NativeAndProgramWidths) {
    // The first argument is the width of the system and the second that of the program. A system
    // width of 0 gives 0, the entry for an unknown system.
    EXPECT_EQ(BitnessFromWidths(0, 64), 0);
    EXPECT_EQ(BitnessFromWidths(32, 32), 1);
    // A 64-bit system running a 32-bit program gives 2, and the result is used as an index into
    // BitnessText, so the order of that table must match these values.
    EXPECT_EQ(BitnessFromWidths(64, 32), 2);
    EXPECT_EQ(BitnessFromWidths(64, 64), 3);
    EXPECT_STREQ(BitnessText[2], "32bit on 64bit Windows");
}

}  // namespace
