/*
 * Drives the two control panel pages through their real controls on a fake host and compares the
 * command texts, wait calls and message boxes that result. Most tests load a camera file into the
 * page rig, act by typing, clicking, scrolling or calling the page, and then read what the rig and
 * the boxes recorded. The recordings build up over a test, so loops over cases clear those they
 * compare. A second camera file brings other items into the same page, which shows that a reload
 * replaces what the first load set.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "app/pages/lm_panel1.h"
#include "app/pages/lm_panel2.h"
#include "app/pages/tests/page_test_support.h"
#include "uikit/tests/message_box_fake.h"

namespace {

using Sent = std::vector<std::u16string>;
using Wait = FakePageHost::Wait;

// Flattens the bindings to plain names and control ids, so that one vector comparison covers the
// rows, their order and the order of the ids within each.
std::vector<std::pair<std::string, std::vector<int32_t>>> BindingTable(const clCamPageBase& page) {
    std::vector<std::pair<std::string, std::vector<int32_t>>> table;
    for (const auto& b : page.Bindings) table.emplace_back(b->Name, b->CtrlIds);
    return table;
}

// qobject_cast gives null for a null pointer as well as for another class, so a missing control
// yields "<no text>" and fails the comparison instead of crashing the test.
QString Text(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
    return QStringLiteral("<no text>");
}

class Panel1Test : public ::testing::Test {
protected:
    // Members are constructed in the order of their declaration: the language is chosen and the
    // message boxes are replaced before the rig builds the page, and page can then refer into the
    // rig.
    LanguageScope english{1};
    uikit::RecordingMessageBoxes boxes;
    PageRig<CCamPage_LMPanel1> rig;
    CCamPage_LMPanel1& page = rig.page;
};

TEST_F(Panel1Test, BindsEveryRowInOrderAndSetsItsCaptions) {
    // A spin row has an edit, its arrows at id + 20 and its Send button at id + 40, as in 1701,
    // 1721, 1741. EXPOTIME has an edit and a button but no arrows, and the rows with a single id
    // are four combo boxes and, for BIN, a check box.
    const std::vector<std::pair<std::string, std::vector<int32_t>>> expected = {
        {"GAIN_G_ODD", {1701, 1721, 1741}},
        {"GAIN_G_EVEN", {1702, 1722, 1742}},
        {"GAIN_B_ODD", {1703, 1723, 1743}},
        {"GAIN_B_EVEN", {1704, 1724, 1744}},
        {"GAIN_R_ODD", {1705, 1725, 1745}},
        {"GAIN_R_EVEN", {1706, 1726, 1746}},
        {"OFFSET_G_ODD", {1707, 1727, 1747}},
        {"OFFSET_G_EVEN", {1708, 1728, 1748}},
        {"OFFSET_B_ODD", {1709, 1729, 1749}},
        {"OFFSET_B_EVEN", {1710, 1730, 1750}},
        {"OFFSET_R_ODD", {1711, 1731, 1751}},
        {"OFFSET_R_EVEN", {1712, 1732, 1752}},
        {"CK", {1780}},
        {"VOUT", {1781}},
        {"VSHIFT", {1782}},
        {"EXPO", {1783}},
        {"EXPOTIME", {1784, 1785}},
        {"BIN", {1786}},
    };
    EXPECT_EQ(BindingTable(page), expected);
    // The meta object gives the page's own name only if the class carries Q_OBJECT; without it the
    // name of a base class would come back.
    EXPECT_STREQ(page.metaObject()->className(), "CCamPage_LMPanel1");

    // Every role is a control of its kind.
    for (int32_t id = 1701; id <= 1712; ++id) {
        // A control's object name is its id in decimal, so findChild tests the id and the kind of
        // the control at once.
        EXPECT_TRUE(rig.page.findChild<QLineEdit*>(QString::number(id))) << id;
        EXPECT_TRUE(rig.page.findChild<uikit::UpDown*>(QString::number(id + 20))) << id;
        EXPECT_EQ(Text(uikit::FindControl<QWidget>(&page, id + 40)), QStringLiteral("Send")) << id;
    }
    for (int32_t id = 1780; id <= 1783; ++id) EXPECT_TRUE(uikit::FindControl<QComboBox>(&page, id));
    EXPECT_TRUE(uikit::FindControl<QLineEdit>(&page, 1784));
    EXPECT_TRUE(uikit::FindControl<QCheckBox>(&page, 1786));

    // The padding blanks at the end of some captions are part of the text and are compared too.
    const struct {
        int32_t id;
        const char* text;
    } captions[] = {
        {1771, "Gain"},
        {1772, "Offset"},
        {1773, "Clock                "},
        {1774, "Video output         "},
        {1775, "Video shift          "},
        {1776, "Exposure mode        "},
        {1777, "Exposure time        "},
        {1785, "Send"},
        {1786, "Binning              "},
    };
    for (const auto& c : captions)
        EXPECT_EQ(Text(uikit::FindControl<QWidget>(&page, c.id)), QString::fromLatin1(c.text))
            << c.id;
}

TEST_F(Panel1Test, EachSpinRowSendsItsOwnItem) {
    rig.Load();
    // Each edit gets a number of its own, from 11 for 1701 to 22 for 1712, so the digits of a
    // command tell which row sent it. The numbers 14, 16 and 22 are absent from the expected list
    // because rows 1704, 1706 and 1712 send nothing.
    for (int32_t edit = 1701; edit <= 1712; ++edit) {
        uikit::FindControl<QLineEdit>(&page, edit)->setText(QStringLiteral("%1").arg(edit - 1690));
        uikit::FindControl<QPushButton>(&page, edit + 40)->click();
    }
    // GAIN_B_EVEN is disabled; GAIN_R_EVEN (Type 6) and OFFSET_R_EVEN (Type 7)
    // are not spin values; the offsets stay within -128 to 127.
    EXPECT_EQ(rig.Sent(), Sent({u"GGO11\r", u"GGE12\r", u"GBO13\r", u"GRO15\r", u"OGO17\r",
                                u"OGE18\r", u"OBO19\r", u"OBE20\r", u"ORO21\r"}));
    // The leading zeros are dropped on the way: "0012" goes out as "EXPT 12". This click and the
    // next two actions send one command each, which is why the checks below count back from the
    // end of the list.
    uikit::FindControl<QLineEdit>(&page, 1784)->setText(QStringLiteral("0012"));
    uikit::FindControl<QPushButton>(&page, 1785)->click();
    uikit::FindControl<QCheckBox>(&page, 1786)->click();
    Choose(uikit::FindControl<QComboBox>(&page, 1781), 1);
    EXPECT_EQ(rig.Sent().back(), u"VOUT10\r");
    EXPECT_EQ(rig.Sent()[rig.Sent().size() - 3], u"EXPT 12\r");
    EXPECT_EQ(rig.Sent()[rig.Sent().size() - 2], u"BIN0\r");
}

TEST_F(Panel1Test, ControlsFollowTheConnectionAndValuesAreShownAtEachRefresh) {
    // The state goes from -1 (not connected) through 0 (ready) to 1 (a command under way); only at
    // 0 may the row be used.
    rig.host.commState = -1;
    rig.Load();
    auto* gainEdit = uikit::FindControl<QLineEdit>(&page, 1701);
    EXPECT_FALSE(gainEdit->isEnabled());
    EXPECT_FALSE(uikit::FindControl<QWidget>(&page, 1704)->isEnabled());
    // Changing the item alone does not touch the edit. The refresh copies the value over, and does
    // so even while the control is disabled.
    rig.Item<clCamItemValue>("GAIN_G_ODD")->Current = 77;
    page.UpdateControlState(0, 0);
    EXPECT_EQ(gainEdit->text(), QStringLiteral("77"));

    rig.host.commState = 0;
    page.UpdateControlState(0, 0);
    EXPECT_TRUE(gainEdit->isEnabled());
    EXPECT_TRUE(uikit::FindControl<QWidget>(&page, 1721)->isEnabled());
    // A ready connection does not enable a row whose own item is disabled; both conditions have to
    // hold.
    EXPECT_FALSE(uikit::FindControl<QWidget>(&page, 1704)->isEnabled());  // GAIN_B_EVEN
    // A command was sent.
    rig.host.commState = 1;
    page.UpdateControlState(0, 0);
    EXPECT_FALSE(uikit::FindControl<QWidget>(&page, 1741)->isEnabled());
}

// The wheel as the window system delivers it: to the control under the
// pointer, and on to its parents while a control takes none.
void ScrollOver(QWidget* control) {
    // childAt finds the inner widget under the centre, or null where the control has no child
    // there; the control then takes the event itself. The position is mapped because a wheel event
    // carries coordinates local to its receiver.
    const QPoint centre = control->rect().center();
    QWidget* target = control->childAt(centre);
    if (!target) target = control;
    const QPointF at = target->mapFrom(control, centre);
    // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent returns only after delivery, including the passing on to parents, so the caller
    // can check the outcome at once.
    QApplication::sendEvent(target, &wheel);
}

TEST_F(Panel1Test, ScrollingOverThePanelSendsNothing) {
    rig.Load();
    // A plain QComboBox moves to another entry on a wheel turn, and a new choice here would send a
    // command to the camera. The test holds the page to ignoring the wheel.
    auto* clock = uikit::FindControl<QComboBox>(&page, 1780);
    auto* gainEdit = uikit::FindControl<QLineEdit>(&page, 1701);
    auto* gain = uikit::FindControl<uikit::UpDown>(&page, 1721);
    // Over the list, and over every part of a spin row: its edit and both arrows.
    for (QWidget* target : {static_cast<QWidget*>(clock), static_cast<QWidget*>(gainEdit),
                            static_cast<QWidget*>(gain->findChild<QToolButton*>("up")),
                            static_cast<QWidget*>(gain->findChild<QToolButton*>("down"))})
        ScrollOver(target);
    // Control and item are both compared with their loaded values, 1 and 100, so a change that
    // reached just one of them would still show.
    EXPECT_EQ(clock->currentIndex(), 1);
    EXPECT_EQ(rig.Item<clCamItemList>("CK")->CurrentIndex, 1);
    EXPECT_EQ(gainEdit->text(), QStringLiteral("100"));
    EXPECT_EQ(rig.Item<clCamItemValue>("GAIN_G_ODD")->Current, 100);
    EXPECT_TRUE(rig.Sent().empty());
}

class Panel2Test : public ::testing::Test {
protected:
    // The members exist before the constructor body runs, so every test of this fixture starts
    // with the default camera file already loaded.
    Panel2Test() { rig.Load(); }

    QPushButton* Button(int32_t id) { return uikit::FindControl<QPushButton>(&page, id); }

    LanguageScope english{1};
    uikit::RecordingMessageBoxes boxes;
    PageRig<CCamPage_LMPanel2> rig;
    CCamPage_LMPanel2& page = rig.page;
};

TEST_F(Panel2Test, BindsEveryRowInOrderAndSetsItsCaptions) {
    // The rows with three ids step by 4 here, as in 1804, 1808, 1812, not by 20 as on the first
    // panel. The binding order is not the id order: 1818 comes before 1817.
    const std::vector<std::pair<std::string, std::vector<int32_t>>> expected = {
        {"CALIB_BK", {1801}},
        {"CALIB_WH", {1802}},
        {"CALIB_READ", {1803}},
        {"CALIB_LV", {1804, 1808, 1812}},
        {"CALIB_SW", {1816}},
        {"LV_CORRECT_MIN", {1805, 1809, 1813}},
        {"LV_CORRECT_MAX", {1806, 1810, 1814}},
        {"LV_CORRECT_SW", {1818}},
        {"T_PATTERN_SW", {1817}},
        {"LINE_DELAY", {1807, 1811, 1815}},
    };
    EXPECT_EQ(BindingTable(page), expected);
    EXPECT_STREQ(page.metaObject()->className(), "CCamPage_LMPanel2");
    const struct {
        int32_t id;
        const char* text;
    } captions[] = {
        {1819, "Calibration"}, {1801, "Calib Black"},
        {1802, "Calib White"}, {1803, "Data reflect"},
        {1812, "Send"},        {1820, "Level"},
        {1821, "Mode"},        {1822, "Level correction"},
        {1901, "Minimum"},     {1823, "Maximum"},
        {1813, "Send"},        {1814, "Send"},
        {1818, "Enable"},      {1824, "Test pattern"},
        {1825, "Line delay"},  {1815, "Send"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(Text(uikit::FindControl<QWidget>(&page, c.id)), QString::fromLatin1(c.text))
            << c.id;
}

TEST_F(Panel2Test, CalibrationGoesOnOnlyWhenTheOperatorSaysSo) {
    // Each question has a refusing default, No or Cancel, so a bare confirmation of the box must
    // leave the camera alone. The cases with an empty answer list check that.
    const struct {
        const char* name;
        int32_t button;
        std::vector<uikit::MsgAnswer> answers;  // empty: the default button
        const char* question;
        const char* caption;
        uikit::MsgButtons buttons;
        uikit::MsgAnswer defaultAnswer;
        const char16_t* sent;  // null: nothing
    } cases[] = {
        {"black, No",
         1801,
         {uikit::MsgAnswer::No},
         "Please Cover Lens To Perform Calibration.",
         "Calib Black",
         uikit::MsgButtons::YesNo,
         uikit::MsgAnswer::No,
         nullptr},
        {"black, default",
         1801,
         {},
         "Please Cover Lens To Perform Calibration.",
         "Calib Black",
         uikit::MsgButtons::YesNo,
         uikit::MsgAnswer::No,
         nullptr},
        {"black, Yes",
         1801,
         {uikit::MsgAnswer::Yes},
         "Please Cover Lens To Perform Calibration.",
         "Calib Black",
         uikit::MsgButtons::YesNo,
         uikit::MsgAnswer::No,
         u"CALBK\r"},
        {"white, Yes",
         1802,
         {uikit::MsgAnswer::Yes},
         "Please Remove Cover From Lens.",
         "Calib White",
         uikit::MsgButtons::YesNo,
         uikit::MsgAnswer::No,
         u"CALWH\r"},
        {"reflect, default",
         1803,
         {},
         "Processing takes time.",
         "Data reflect",
         uikit::MsgButtons::OkCancel,
         uikit::MsgAnswer::Cancel,
         nullptr},
        {"reflect, OK",
         1803,
         {uikit::MsgAnswer::Ok},
         "Processing takes time.",
         "Data reflect",
         uikit::MsgButtons::OkCancel,
         uikit::MsgAnswer::Cancel,
         u"CALRD\r"},
    };
    // The second camera enables all three buttons.
    rig.Load(kFixtureSecondCameraFile);
    for (const auto& c : cases) {
        // The rig and the boxes serve all cases, so what the last case recorded is cleared first;
        // otherwise the count of one box and the exact lists below would fail from the second case
        // on.
        rig.host.sent.clear();
        rig.host.waits.clear();
        boxes.shown.clear();
        boxes.answers.assign(c.answers.begin(), c.answers.end());
        Button(c.button)->click();
        // This one has to stop the test, because the checks after it read shown[0].
        ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
        EXPECT_EQ(boxes.shown[0].text, QString::fromLatin1(c.question)) << c.name;
        EXPECT_EQ(boxes.shown[0].caption, QString::fromLatin1(c.caption)) << c.name;
        EXPECT_EQ(boxes.shown[0].icon, uikit::MsgIcon::None) << c.name;
        EXPECT_EQ(boxes.shown[0].buttons, c.buttons) << c.name;
        EXPECT_EQ(boxes.shown[0].defaultButton, c.defaultAnswer) << c.name;
        if (c.sent) {
            EXPECT_EQ(rig.Sent(), Sent({c.sent})) << c.name;
            // One wait call, with true, and none that takes it back: the command was handed over,
            // so the wait message stays up when the click returns.
            EXPECT_EQ(rig.host.waits, std::vector<Wait>({{true, 105, 104}})) << c.name;
        } else {
            EXPECT_TRUE(rig.Sent().empty()) << c.name;
            EXPECT_TRUE(rig.host.waits.empty()) << c.name;
        }
    }
}

TEST_F(Panel2Test, WaitMessageGoesAgainWhenNoCommandWasHandedOver) {
    // Each case breaks one thing and leaves the others at zero, so a failure points to a single
    // cause.
    const struct {
        const char* name;
        int commState;
        int format;
        int sendResult;
    } cases[] = {
        {"busy", 3, 0, 0},
        {"not connected", -1, 0, 0},
        {"no command text", 0, 2, 0},
        {"refused by the window", 0, 0, 1},
    };
    for (const auto& c : cases) {
        rig.host.waits.clear();
        rig.host.commState = c.commState;
        rig.host.sendResult = c.sendResult;
        rig.Item("CALIB_BK")->Format = c.format;
        // Yes is needed in every round: the default answer is No, and the page would then never
        // reach the wait message.
        boxes.answers = {uikit::MsgAnswer::Yes};
        // The handler is called directly, so the cases do not depend on the button being enabled
        // in the given connection state.
        page.OnCalibBlack(1801);
        // The message goes up before the attempt to send and must be taken back within the same
        // call, or the operator would be left waiting for a reply that cannot come.
        EXPECT_EQ(rig.host.waits, std::vector<Wait>({{true, 105, 104}, {false, 0, 0}})) << c.name;
    }
}

TEST_F(Panel2Test, PanelWithoutEnabledValuesShowsNoCurrentValuesButItsButtonsWork) {
    // The pointer is kept across the second load: loading changes the contents of the controls but
    // does not create them anew.
    auto* level = uikit::FindControl<QLineEdit>(&page, 1804);
    rig.Item<clCamItemValue>("CALIB_LV")->Current = 1234;
    page.UpdateControlState(0, 0);
    EXPECT_EQ(level->text(), QStringLiteral("1234"));

    rig.Load(kFixtureSecondCameraFile);
    // The load itself still fills the edit, here with 4000. What stops is the later refresh, so
    // the 1234 set below never appears.
    EXPECT_EQ(level->text(), QStringLiteral("4000"));
    EXPECT_FALSE(level->isEnabled());
    rig.Item<clCamItemValue>("CALIB_LV")->Current = 1234;
    page.UpdateControlState(0, 0);
    EXPECT_EQ(level->text(), QStringLiteral("4000"));
    EXPECT_TRUE(Button(1801)->isEnabled());
    boxes.answers = {uikit::MsgAnswer::Yes};
    Button(1801)->click();
    EXPECT_EQ(rig.Sent(), Sent({u"CALBK\r"}));
}

TEST_F(Panel2Test, DisabledAndInvalidItemsGreyTheirButtons) {
    // CALIB_WH is disabled, CALIB_READ has Type 9 (a disabled command).
    EXPECT_TRUE(Button(1801)->isEnabled());
    EXPECT_FALSE(Button(1802)->isEnabled());
    EXPECT_FALSE(Button(1803)->isEnabled());
    // Type 8 on a list of one combo box shows its first list.
    EXPECT_EQ(uikit::FindControl<QComboBox>(&page, 1817)->count(), 2);
}

TEST(PanelLists, ListWithoutEntriesOffersNothingToChoose) {
    LanguageScope english(1);
    uikit::RecordingMessageBoxes boxes;
    PageRig<CCamPage_LMPanel1> rig;
    rig.Load();  // its clock list has entries
    // The first load matters: the entries it put into the clock list must be gone after this one,
    // not merely never added.
    rig.Load(kFixtureSecondCameraFile);
    auto* clock = uikit::FindControl<QComboBox>(&rig.page, 1780);
    EXPECT_EQ(clock->count(), 0);
    EXPECT_EQ(clock->currentIndex(), -1);

    // The operator tries to choose: the keys of a list, and the wheel over it
    // once it has the focus.
    QApplication::setActiveWindow(&rig.page);
    clock->setFocus(Qt::TabFocusReason);
    // Without the focus, the wheel check below would not cover the focused list it is meant for.
    ASSERT_TRUE(clock->hasFocus());
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Home})
        QTest::keyClick(clock, key);
    ScrollOver(clock);
    EXPECT_EQ(clock->currentIndex(), -1);
    EXPECT_TRUE(rig.Sent().empty());
    // An empty list must not raise a message box either when the operator tries to choose.
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
