// Commands from the camera pages as the operator gives them in the main
// window, over the program folder's default camera on the simulator.
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <map>

#include "app/controls/wait_msg_dlg.h"
#include "app/window/tests/window_fixture.h"
#include "uikit/up_down.h"

namespace {

class PageCommandTest : public MainWindowTest {
protected:
    // Connected to the simulator, with the window active so that clicks and
    // keys move the focus as they do for the operator.
    void StartConnected(const std::string& moreIni = {}) {
        WriteIni(true, moreIni);
        Start();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        ASSERT_TRUE(ConnectWindow());
    }
    void ClickTab(int index) {
        QTabBar* bar = window_->TabCtrl->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(window_->TabCtrl->currentIndex(), index);
    }
    clCamItemValue* Value(const char* section) const {
        return dynamic_cast<clCamItemValue*>(app_->CurrentCamera->FindBySection(section));
    }
    CWaitMsgDlg* WaitDialog() const { return dynamic_cast<CWaitMsgDlg*>(app_->WaitDialog.get()); }
    bool Idle() const { return window_->EngineCommState() == kStateIdle; }
    // Replaces the edit's text as the operator does: click into it, select
    // everything, type.
    void TypeInto(int id, const QString& text) {
        auto* edit = Control<QLineEdit>(id);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    // The commands the camera received, without their CR.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const camsim::ReceivedCommand& c : sim_.Received()) lines.push_back(c.line);
        return lines;
    }
};

// The buttons that ask first and show the wait message while the camera
// works: Control Panel-2's calibration and the camera memory strip.
TEST_F(PageCommandTest, WaitMessageShowsDuringTheCommandAndGoesAtItsEnd) {
    // A camera that does not answer is given up after one second.
    StartConnected("[LUMX_Timeouts]\r\nFirst Recv=1000\r\n");
    const std::vector<int> panel2Controls = {1801, 1802, 1803, 1812, 1813, 1814, 1815, 1816, 1817, 1818};
    const std::vector<int> memoryButtons = {1073, 1070, 1071, 1072};
    const struct {
        const char* name;
        bool onPanel2;  // else on the memory strip below the tabs
        int button;
        uikit::MsgAnswer answer;
        const char* command;
        bool answered;  // false: the camera stays silent
    } cases[] = {
        {"Calib Black", true, 1801, uikit::MsgAnswer::Yes, "CALBK", true},
        {"Calib White", true, 1802, uikit::MsgAnswer::Yes, "CALWH", true},
        {"Data reflect", true, 1803, uikit::MsgAnswer::Ok, "CALRD", true},
        {"Load", false, 1070, uikit::MsgAnswer::Yes, "LOAD", true},
        {"Save", false, 1071, uikit::MsgAnswer::Yes, "SAVE", true},
        {"Factory default", false, 1072, uikit::MsgAnswer::Yes, "INIT", true},
        {"Calib Black, silent camera", true, 1801, uikit::MsgAnswer::Yes, "CALBK", false},
        {"Factory default, silent camera", false, 1072, uikit::MsgAnswer::Yes, "INIT", false},
    };
    ClickTab(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camsim::Script script;
        script.firstDelayMs = 200;  // long enough to see the window busy
        script.silent = !c.answered;
        sim_.SetScript(c.command, script);
        boxes_.shown.clear();
        boxes_.answers = {c.answer};
        const size_t before = sim_.Received().size();
        ASSERT_TRUE(PumpUntil([&] { return Idle() && Enabled(c.button); }));

        QTest::mouseClick(Control(c.button), Qt::LeftButton);
        ASSERT_EQ(boxes_.shown.size(), 1u);  // the question
        ASSERT_NE(WaitDialog(), nullptr);
        EXPECT_TRUE(WaitDialog()->isVisible());
        EXPECT_EQ(WaitDialog()->windowTitle(), "Proccessing");
        EXPECT_EQ(WaitDialog()->Message, "Please wait.");
        ASSERT_TRUE(PumpUntil([&] { return !Enabled(c.button); }));  // busy
        EXPECT_TRUE(WaitDialog()->isVisible());
        ASSERT_TRUE(sim_.WaitForCommands(before + 1, 20000));
        EXPECT_EQ(Lines().back(), c.command);

        ASSERT_TRUE(PumpUntil([&] { return Idle() && Enabled(c.button); }));
        Settle();
        EXPECT_FALSE(WaitDialog()->isVisible());
        for (int id : c.onPanel2 ? panel2Controls : memoryButtons) EXPECT_TRUE(Enabled(id)) << id;
        ASSERT_EQ(boxes_.shown.size(), c.answered ? 1u : 2u);
        if (!c.answered) {
            EXPECT_EQ(boxes_.shown[1].text, "Receive timeout");
        }
        EXPECT_EQ(sim_.Received().size(), before + 1);
    }
}

// Every spin row of both panels: the arrow and the focus loss store the
// value in the row's own item only, and its Send button sends that item's
// command with the row's value.
TEST_F(PageCommandTest, EachSpinRowActsOnItsOwnItem) {
    StartConnected();
    const struct {
        const char* section;
        int tab, edit, upDown, send;
        bool up;             // the arrow pressed: up, else down
        int32_t afterArrow;  // one step from the default
        int32_t max;         // where a typed 99999 ends
        const char* typed;   // then sent
        const char* line;    // what the camera receives for it
    } rows[] = {
        {"GAIN_G_ODD", 0, 1701, 1721, 1741, true, 257, 1023, "301", "GGO301"},
        {"GAIN_G_EVEN", 0, 1702, 1722, 1742, true, 257, 1023, "302", "GGE302"},
        {"GAIN_B_ODD", 0, 1703, 1723, 1743, true, 257, 1023, "303", "GBO303"},
        {"GAIN_B_EVEN", 0, 1704, 1724, 1744, true, 257, 1023, "304", "GBE304"},
        {"GAIN_R_ODD", 0, 1705, 1725, 1745, true, 257, 1023, "305", "GRO305"},
        {"GAIN_R_EVEN", 0, 1706, 1726, 1746, true, 257, 1023, "306", "GRE306"},
        {"OFFSET_G_ODD", 0, 1707, 1727, 1747, true, 1, 127, "-7", "OGO-7"},
        {"OFFSET_G_EVEN", 0, 1708, 1728, 1748, true, 1, 127, "-8", "OGE-8"},
        {"OFFSET_B_ODD", 0, 1709, 1729, 1749, true, 1, 127, "-9", "OBO-9"},
        {"OFFSET_B_EVEN", 0, 1710, 1730, 1750, true, 1, 127, "-10", "OBE-10"},
        {"OFFSET_R_ODD", 0, 1711, 1731, 1751, true, 1, 127, "-11", "ORO-11"},
        {"OFFSET_R_EVEN", 0, 1712, 1732, 1752, true, 1, 127, "-12", "ORE-12"},
        {"CALIB_LV", 1, 1804, 1808, 1812, true, 3501, 4095, "1000", "CALLV 1000"},
        {"LV_CORRECT_MIN", 1, 1805, 1809, 1813, true, 1, 4095, "100", "LVCMIN 100"},
        {"LV_CORRECT_MAX", 1, 1806, 1810, 1814, false, 4094, 4095, "4000", "LVCMAX 4000"},
        {"LINE_DELAY", 1, 1807, 1811, 1815, true, 1, 255, "77", "LDLY 77"},
    };
    // What every spin item holds, and what it should hold after an action
    // on one row.
    const auto currents = [&] {
        std::map<std::string, int32_t> values;
        for (const auto& r : rows) values[r.section] = Value(r.section)->Current;
        return values;
    };
    const auto expectOnly = [&](std::map<std::string, int32_t> before, const char* section,
                                int32_t value) {
        before[section] = value;
        EXPECT_EQ(currents(), before);
    };

    for (const auto& r : rows) {
        SCOPED_TRACE(r.section);
        ClickTab(r.tab);
        ASSERT_TRUE(PumpUntil([&] { return Idle() && Enabled(r.send); }));
        auto* edit = Control<QLineEdit>(r.edit);

        auto before = currents();
        auto* arrow = Control<uikit::UpDown>(r.upDown)->findChild<QToolButton*>(r.up ? "up" : "down");
        QTest::mouseClick(arrow, Qt::LeftButton);
        expectOnly(before, r.section, r.afterArrow);
        EXPECT_EQ(edit->text(), QString::number(r.afterArrow));

        before = currents();
        TypeInto(r.edit, "99999");
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_FALSE(edit->hasFocus());
        expectOnly(before, r.section, r.max);
        EXPECT_EQ(edit->text(), QString::number(r.max));

        before = currents();
        const size_t sent = sim_.Received().size();
        TypeInto(r.edit, r.typed);
        QTest::mouseClick(Control(r.send), Qt::LeftButton);
        ASSERT_TRUE(sim_.WaitForCommands(sent + 1, 20000));
        EXPECT_EQ(Lines().back(), r.line);
        ASSERT_TRUE(PumpUntil([&] { return Idle() && Enabled(r.send); }));
        expectOnly(before, r.section, std::stoi(r.typed));
        EXPECT_EQ(edit->text(), r.typed);
    }
    Settle();
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_EQ(sim_.Received().size(), std::size(rows));
}

// While a command runs, the panel's greyed list and switch change nothing,
// whatever a screen reader does with them or a pick that reaches the page
// late: the camera model, and so a Text Save's file, stay as they were.
TEST_F(PageCommandTest, AGreyedListOrSwitchChangesNeitherTheModelNorTheSavedText) {
    StartConnected();
    files_.answers.push_back(QString::fromStdString(folder_ + "before.txt"));
    Control<QPushButton>(CCamCtrlDlg::kIdTextSave)->click();
    // The values, below the header with its date.
    const auto values = [this](const char* name) {
        const std::string text = ReadFile(name);
        const size_t header = text.find("\r\n\r\n");
        return header == std::string::npos ? std::string() : text.substr(header);
    };
    const std::string before = values("before.txt");
    ASSERT_NE(before.find("CLK "), std::string::npos);

    camsim::Script slow;
    slow.firstDelayMs = 500;
    sim_.SetScript("", slow);
    auto* clock = Control<QComboBox>(1780);
    auto* binning = Control<QCheckBox>(1786);
    const int shown = clock->currentIndex();
    const bool ticked = binning->isChecked();
    const size_t sent = sim_.Received().size();
    QTest::mouseClick(Control(1741), Qt::LeftButton);  // sends the gain it shows: no value changes
    ASSERT_TRUE(PumpUntil([&] { return !Enabled(1780); }));

    QAccessible::queryAccessibleInterface(clock)->actionInterface()->doAction(
        QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(clock->view()->isVisible());
    QAccessible::queryAccessibleInterface(binning)->actionInterface()->doAction(
        QAccessibleActionInterface::toggleAction());
    clock->setCurrentIndex(shown + 1);
    emit clock->activated(shown + 1);
    EXPECT_EQ(clock->currentIndex(), shown);
    EXPECT_EQ(binning->isChecked(), ticked);

    ASSERT_TRUE(PumpUntil([&] { return Idle() && Enabled(1780); }));
    Settle();
    EXPECT_EQ(sim_.Received().size(), sent + 1);
    EXPECT_EQ(clock->currentIndex(), shown);
    EXPECT_EQ(binning->isChecked(), ticked);
    files_.answers.push_back(QString::fromStdString(folder_ + "after.txt"));
    Control<QPushButton>(CCamCtrlDlg::kIdTextSave)->click();
    EXPECT_EQ(values("after.txt"), before);
}

}  // namespace
