/*
 * Exercises the handlers that carry the operator's input from a control to its item and on to the
 * main window as a command text. Clicks, choices, arrow steps and focus changes go to a page whose
 * rows are wired by their control kinds, and the tests compare three places: the item's stored
 * value, what the control shows and what the fake host received. The paths treat bad input
 * differently: a typed value is refused with a message, while a spin value is clamped or falls
 * back to its last position.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QToolButton>
#include <functional>

#include "app/pages/tests/page_test_support.h"
#include "uikit/tests/message_box_fake.h"

namespace {

using K = TestPage::Kind;
using Sent = std::vector<std::u16string>;

// The shape of a row decides its handler: edit, up-down and button make a spin row, edit and
// button a typed value, and a single control a list, a switch or a plain command. A changed order
// of kinds would leave the row unwired.
std::vector<TestPage::Row> HandlerRows() {
    return {
        {"GAIN_G_ODD", {{10, K::Edit}, {11, K::UpDown}, {12, K::Button}}},
        {"OFFSET_G_ODD", {{20, K::Edit}, {21, K::UpDown}, {22, K::Button}}},
        {"EXPOTIME", {{30, K::Edit}, {31, K::Button}}},
        {"CK", {{40, K::Combo}}},
        {"EXPO", {{41, K::Combo}}},
        {"VSHIFT", {{42, K::Combo}}},
        {"BIN", {{50, K::Check}}},
        {"LV_CORRECT_SW", {{51, K::Check}}},
        {"LINE_DELAY", {{60, K::Edit}, {61, K::UpDown}, {62, K::Button}}},
        {"CALIB_LV", {{70, K::Edit}, {71, K::UpDown}, {72, K::Button}}},
        {"X_MEM_DUMP", {{99, K::Button}}},
    };
}

class HandlerTest : public ::testing::Test {
protected:
    // The members are complete before this body runs, so each test starts with a loaded file, an
    // idle host and enabled controls.
    HandlerTest() { rig.Load(); }

    clCamItemValue* Value(const char* section) { return rig.Item<clCamItemValue>(section); }
    QLineEdit* Edit(int32_t id) { return page.Get<QLineEdit>(id); }
    QAbstractButton* Button(int32_t id) { return page.Get<QAbstractButton>(id); }
    // Expects exactly one box and then clears the record, so that it can be used again in a loop
    // without counting earlier messages.
    void ExpectError(const QString& text) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, text);
        EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(boxes.shown[0].icon, uikit::MsgIcon::Exclamation);
        EXPECT_EQ(boxes.shown[0].buttons, uikit::MsgButtons::Ok);
        boxes.shown.clear();
    }

    LanguageScope english{1};
    uikit::RecordingMessageBoxes boxes;
    PageRig<TestPage> rig{HandlerRows()};
    TestPage& page = rig.page;
};

TEST_F(HandlerTest, TypedValueIsCheckedThenSentWithoutLeadingZeros) {
    // The number is parsed, stored and written back, so 0012 becomes 12 in the item, in the edit
    // and in the command.
    Edit(30)->setText(QStringLiteral("0012"));
    Click(Button(31));
    EXPECT_EQ(Value("EXPOTIME")->Current, 12);
    EXPECT_EQ(Edit(30)->text(), QStringLiteral("12"));
    EXPECT_EQ(rig.Sent(), Sent({u"EXPT 12\r"}));
    EXPECT_TRUE(boxes.shown.empty());

    // The checks run in a fixed order: empty text, then anything but digits, then the range. A
    // sign or a blank is therefore refused as not numerical, while 99999999999, too large for 32
    // bits, must still be reported as out of range and not wrap round. The typed text stays for
    // correction, and the item keeps 12.
    const struct {
        const char* typed;
        const char* error;
    } refused[] = {
        {"", "Value is inputted."},
        {"-5", "Numerical value is inputted."},
        {"+5", "Numerical value is inputted."},
        {" 50", "Numerical value is inputted."},
        {"5.0", "Numerical value is inputted."},
        {"1e3", "Numerical value is inputted."},
        {"10000", "Range:10 - 9999, Default:100"},
        {"9", "Range:10 - 9999, Default:100"},
        {"99999999999", "Range:10 - 9999, Default:100"},
    };
    for (const auto& c : refused) {
        Edit(30)->setText(QString::fromLatin1(c.typed));
        Click(Button(31));
        ExpectError(QString::fromLatin1(c.error));
        EXPECT_EQ(Value("EXPOTIME")->Current, 12) << c.typed;
        EXPECT_EQ(Edit(30)->text(), QString::fromLatin1(c.typed));
    }
    EXPECT_EQ(rig.Sent().size(), 1u);
}

TEST_F(HandlerTest, SpinValueSendsThePositionItsEditGives) {
    Edit(10)->setText(QStringLiteral("200"));
    Click(Button(12));
    EXPECT_EQ(Value("GAIN_G_ODD")->Current, 200);
    // A number outside the range is no position: the last valid one is sent.
    Edit(10)->setText(QStringLiteral("600"));
    Click(Button(12));
    EXPECT_EQ(Edit(10)->text(), QStringLiteral("200"));
    Edit(20)->setText(QStringLiteral("-7"));
    Click(Button(22));
    Edit(70)->setText(QStringLiteral("4095"));
    Click(Button(72));
    // Only the first 20 characters of a command text are sent.
    Click(Button(62));
    // The second GGO200 comes from the refused 600. In the last entry the command part
    // LINEDELAYVALUEFORSCA is exactly 20 characters long, and the value 0 and the carriage return
    // follow uncut.
    EXPECT_EQ(rig.Sent(), Sent({u"GGO200\r", u"GGO200\r", u"OGO-7\r", u"CALLV 4095\r",
                                u"LINEDELAYVALUEFORSCA0\r"}));
}

TEST_F(HandlerTest, ArrowStepsStoreTheValueWithinTheRangeAndSendNothing) {
    auto* upDown = page.Get<uikit::UpDown>(11);
    upDown->SetPos(510);
    upDown->Step(1);
    EXPECT_EQ(Value("GAIN_G_ODD")->Current, 511);
    upDown->Step(1);
    EXPECT_EQ(Value("GAIN_G_ODD")->Current, 511);
    EXPECT_EQ(Edit(10)->text(), QStringLiteral("511"));
    upDown->SetPos(2);
    // From 2 this would reach -3, so the stored value must stop at 0, the lower bound.
    upDown->Step(-5);  // a held arrow's larger step
    EXPECT_EQ(Value("GAIN_G_ODD")->Current, 0);
    EXPECT_EQ(Edit(10)->text(), QStringLiteral("0"));
    // The notice clamps even a step from a position at the 32-bit end.
    EXPECT_EQ(page.OnDeltaPosValue(11, INT32_MAX, 20), 0);
    EXPECT_EQ(Value("GAIN_G_ODD")->Current, 511);
    EXPECT_TRUE(rig.Sent().empty());
}

TEST_F(HandlerTest, FocusLossClampsTheTypedNumberAndStoresIt) {
    // Leaving the edit reads the number more loosely than the Send button of a typed value:
    // leading blanks and trailing letters pass, 0x10 is 16, 010 is octal 8, and text without a
    // number is 0. The edit is rewritten only when the number had to be clamped, so abc stays
    // visible while 0 is stored, but -1 turns into 0.
    const struct {
        int32_t edit;
        const char* section;
        const char* typed;
        int32_t current;
        const char* shown;
    } cases[] = {
        {10, "GAIN_G_ODD", "600", 511, "511"},
        {10, "GAIN_G_ODD", "abc", 0, "abc"},
        {10, "GAIN_G_ODD", "  42x", 42, "  42x"},
        {10, "GAIN_G_ODD", "0x10", 16, "0x10"},
        {10, "GAIN_G_ODD", "010", 8, "010"},
        {10, "GAIN_G_ODD", "-1", 0, "0"},
        {20, "OFFSET_G_ODD", "abc", 0, "abc"},
        {20, "OFFSET_G_ODD", "-200", -128, "-128"},
        {20, "OFFSET_G_ODD", "99999999999", 127, "127"},
        {70, "CALIB_LV", "4000", 4000, "4000"},
    };
    for (const auto& c : cases) {
        Edit(c.edit)->setText(QString::fromLatin1(c.typed));
        // This delivers only the focus-out event; the real focus does not move.
        LeaveEdit(Edit(c.edit));
        EXPECT_EQ(Value(c.section)->Current, c.current) << c.typed;
        EXPECT_EQ(Edit(c.edit)->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HandlerTest, SwitchSendsTheNumberOfItsNewState) {
    auto* bin = page.Get<QCheckBox>(50);
    ASSERT_TRUE(bin->isChecked());
    Click(bin);
    EXPECT_EQ(rig.Item<clCamItemSwitch>("BIN")->Current, 0);
    Click(bin);
    EXPECT_EQ(rig.Item<clCamItemSwitch>("BIN")->Current, 1);
    // The item stores the state and the command carries the number belonging to it: going to off
    // stores 0 but sends 2, hence BIN2 in the list below.
    Click(page.Get<QCheckBox>(51));  // Off 2, On 3; starts on
    EXPECT_EQ(rig.Item<clCamItemSwitch>("LV_CORRECT_SW")->Current, 0);
    // A screen reader's Toggle changes the box without a click.
    bin->toggle();
    EXPECT_EQ(rig.Item<clCamItemSwitch>("BIN")->Current, 0);
    // The page's own ticks send nothing.
    page.ShowCurrentValues();
    rig.Item<clCamItemSwitch>("BIN")->Current = 1;
    page.ShowCurrentValues();
    EXPECT_TRUE(bin->isChecked());
    EXPECT_EQ(rig.Sent(), Sent({u"BIN0\r", u"BIN1\r", u"BIN2\r", u"BIN0\r"}));
}

TEST_F(HandlerTest, ListChoiceSendsTheEntrysValue) {
    // With no value in the file for this entry, 0 is sent, while the chosen index 2 is stored as
    // usual.
    Choose(page.Get<QComboBox>(40), 2);  // 60MHz: its value key is missing
    Choose(page.Get<QComboBox>(41), 1);
    EXPECT_EQ(rig.Item<clCamItemList>("CK")->CurrentIndex, 2);
    EXPECT_EQ(rig.Item<clCamItemList>("EXPO")->CurrentIndex, 1);
    EXPECT_EQ(rig.Sent(), Sent({u"CK 0\r", u"EXPMD 1\r"}));

    // A selection made by code is no choice.
    page.Get<QComboBox>(40)->setCurrentIndex(0);
    EXPECT_EQ(rig.Sent().size(), 2u);

    // Nothing selected: the operator is told, the item stays.
    page.Get<QComboBox>(41)->setCurrentIndex(-1);
    // For the same reason the handler is called directly here, with no selection in place.
    page.OnSelChangeList(41);
    ExpectError(QStringLiteral("An item is chosen."));
    EXPECT_EQ(rig.Item<clCamItemList>("EXPO")->CurrentIndex, 1);
}

// A spin value is stored all the same; a list's pick and a switch's change
// the camera can't take go back, the item as it was.
TEST_F(HandlerTest, BusyWindowOrUnbuildableTextSendsNothing) {
    const struct {
        const char* name;
        int commState;
        bool textLoad;
    } busy[] = {{"not connected", -1, false}, {"receiving", 3, false}, {"replaying", 0, true}};
    // The page is not refreshed after the host changes, so the controls remain enabled and the
    // handlers themselves have to notice the busy state.
    for (const auto& c : busy) {
        rig.host.commState = c.commState;
        rig.host.textLoad = c.textLoad;
        Edit(10)->setText(QStringLiteral("300"));
        Click(Button(12));
        EXPECT_EQ(Value("GAIN_G_ODD")->Current, 300) << c.name;
        // Cleared so that the 300 expected in the next round must have been stored anew.
        Value("GAIN_G_ODD")->Current = 0;
        EXPECT_FALSE(page.OnSendCommand(99)) << c.name;
        const int32_t current = rig.Item<clCamItemList>("EXPO")->CurrentIndex;
        // The combo box already shows entry 1 when the handler runs, so a refused choice has to be
        // set back to the index the item still holds.
        Choose(page.Get<QComboBox>(41), 1);
        EXPECT_EQ(rig.Item<clCamItemList>("EXPO")->CurrentIndex, current) << c.name;
        EXPECT_EQ(page.Get<QComboBox>(41)->currentIndex(), current) << c.name;
        Click(page.Get<QCheckBox>(50));
        EXPECT_EQ(rig.Item<clCamItemSwitch>("BIN")->Current, 1) << c.name;
        EXPECT_TRUE(page.Get<QCheckBox>(50)->isChecked()) << c.name;
    }
    rig.host.commState = 0;
    rig.host.textLoad = false;
    // Format 2 builds no text.
    Choose(page.Get<QComboBox>(42), 1);
    EXPECT_EQ(rig.Item<clCamItemList>("VSHIFT")->CurrentIndex, 1);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_TRUE(boxes.shown.empty());

    // A command the window refuses is not handed over either.
    rig.host.sendResult = 1;
    EXPECT_FALSE(page.OnSendCommand(99));
    rig.host.sendResult = 0;
    EXPECT_TRUE(page.OnSendCommand(99));
    EXPECT_EQ(rig.Sent(), Sent({u"DUMP\r", u"DUMP\r"}));
}

// Format 2 builds no command text: the spin, typed-value and switch handlers
// store the value too and send nothing, without a message.
TEST_F(HandlerTest, Format2StoresTheValueAndSendsNothing) {
    const struct {
        const char* section;
        std::function<void()> act;
        std::function<int32_t()> stored;
        int32_t expected;
    } cases[] = {
        {"GAIN_G_ODD",
         [&] {
             Edit(10)->setText(QStringLiteral("300"));
             Click(Button(12));
         },
         [&] { return Value("GAIN_G_ODD")->Current; }, 300},
        {"EXPOTIME",
         [&] {
             Edit(30)->setText(QStringLiteral("55"));
             Click(Button(31));
         },
         [&] { return Value("EXPOTIME")->Current; }, 55},
        {"BIN", [&] { Click(page.Get<QCheckBox>(50)); },
         [&] { return rig.Item<clCamItemSwitch>("BIN")->Current; }, 0},
    };
    for (const auto& c : cases) {
        rig.host.sent.clear();
        // The format is changed in the loaded item, so the same controls and handlers that
        // normally send now have no text to hand over.
        rig.Item(c.section)->Format = 2;
        c.act();
        EXPECT_EQ(c.stored(), c.expected) << c.section;
        EXPECT_TRUE(rig.Sent().empty()) << c.section;
        EXPECT_TRUE(boxes.shown.empty()) << c.section;
    }
}

TEST_F(HandlerTest, ClickingTheSendButtonAfterTypingTakesTheFocusLossFirst) {
    // Without an active window the edit would not get the focus, and the focus loss under test
    // could not happen.
    QApplication::setActiveWindow(&page);
    Edit(10)->setFocus();
    ASSERT_TRUE(Edit(10)->hasFocus());
    Edit(10)->setText(QStringLiteral("900"));
    // The click moves the focus to the button: the edit shows the bound, which is sent.
    auto* send = Button(12);
    const QPointF at(send->width() / 2.0, send->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, send->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, send->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Events sent directly to a widget do not move the focus, so it is moved by hand before the
    // press. The edit then clamps 900 to 511 before the release triggers the send.
    send->setFocus(Qt::MouseFocusReason);  // as the window system does on a press
    QApplication::sendEvent(send, &press);
    QApplication::sendEvent(send, &release);
    EXPECT_EQ(Edit(10)->text(), QStringLiteral("511"));
    EXPECT_EQ(rig.Sent(), Sent({u"GGO511\r"}));
}

}  // namespace
