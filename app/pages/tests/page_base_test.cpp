/*
 * Checks how the page base class turns the items of a camera file into control settings and how it
 * keeps the two in step. A test page is assembled from rows of a section name and control ids;
 * loading a file resolves each row to an item, which sets ranges, entries, ticks, tooltips and the
 * list of controls that may be enabled. Later refreshes read the items again and write to the
 * controls only, so nothing may be sent by them. The tests therefore change item fields directly,
 * ask for a refresh and compare the widgets.
 */
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <climits>

#include "app/pages/tests/page_test_support.h"

namespace {

using K = TestPage::Kind;

// Every Type of the fixture on controls of its own kind, and bindings whose
// controls do not fit their item or whose section does not exist.
std::vector<TestPage::Row> AllKinds() {
    // Row order matters twice: tests address bindings by position (6 is BIN, 14 is
    // NO_SUCH_SECTION), and an up-down attaches to the edit created last before it, so each edit
    // must stand ahead of its up-down. CK appears twice on purpose, once on a combo box that fits
    // and once on a spin row that does not.
    return {
        {"GAIN_G_ODD", {{10, K::Edit}, {11, K::UpDown}, {12, K::Button}}},
        {"OFFSET_G_ODD", {{20, K::Edit}, {21, K::UpDown}, {22, K::Button}, {23, K::Slider}}},
        {"EXPOTIME", {{30, K::Edit}, {31, K::Button}}},
        {"CK", {{40, K::Combo}}},
        {"EXPO", {{41, K::Combo}}},
        {"VOUT", {{42, K::Combo}}},
        {"BIN", {{50, K::Check}}},
        {"LV_CORRECT_SW", {{51, K::Check}}},
        {"GAIN_R_EVEN", {{60, K::Edit}, {61, K::UpDown}, {62, K::Edit}, {63, K::UpDown}}},
        {"OFFSET_R_EVEN",
         {{70, K::Edit}, {71, K::UpDown}, {72, K::Button}, {73, K::Slider}, {74, K::Combo}}},
        {"T_PATTERN_SW", {{80, K::Combo}, {81, K::Combo}}},
        {"GAIN_B_EVEN", {{90, K::Edit}, {91, K::UpDown}, {92, K::Button}}},
        // A list's section on a spin row, a number's section on a combo box.
        {"CK", {{93, K::Edit}, {94, K::UpDown}, {95, K::Button}}},
        {"GAIN_G_EVEN", {{96, K::Combo}}},
        {"NO_SUCH_SECTION", {{98, K::Button}}},
        {"X_MEM_DUMP", {{99, K::Button}}},
    };
}

QStringList Entries(QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

// The marker text keeps a refused request apart from a tooltip that is merely empty.
QString Tip(const clCamPageBase& page, int32_t id) {
    QString text;
    return page.OnToolTipText(id, text) ? text : QStringLiteral("<none>");
}

// The language is set before the rig is built and put back after the rig is gone, so the English
// range texts compared below do not depend on other tests.
class PageBaseTest : public ::testing::Test {
protected:
    LanguageScope english{1};
    PageRig<TestPage> rig{AllKinds()};
    TestPage& page = rig.page;
};

TEST_F(PageBaseTest, ConfiguresEachTypeFromItsItem) {
    // The load hands this flag to the resolving of the bindings, so it has to be set first.
    page.withSlider = true;
    rig.Load();

    auto* gain = page.Get<uikit::UpDown>(11);
    EXPECT_EQ(gain->Low(), 0);
    EXPECT_EQ(gain->High(), 511);
    EXPECT_EQ(page.Get<QLineEdit>(10)->text(), QStringLiteral("100"));
    // In a spin row the range tip belongs to the up-down, and its edit and button answer nothing.
    // A typed value has no up-down, so there the edit carries the tip, as control 30 shows.
    EXPECT_EQ(Tip(page, 11), QStringLiteral("Range:0 - 511, Default:100"));
    EXPECT_EQ(Tip(page, 10), QStringLiteral("<none>"));
    EXPECT_EQ(Tip(page, 12), QStringLiteral("<none>"));

    auto* slider = page.Get<QSlider>(23);
    EXPECT_EQ(slider->minimum(), -128);
    EXPECT_EQ(slider->maximum(), 127);
    EXPECT_EQ(slider->singleStep(), 1);
    // The range -128 to 127 has 256 positions, and a hundredth of that, rounded down, is 2.
    EXPECT_EQ(slider->pageStep(), 2);
    EXPECT_EQ(slider->value(), -5);
    EXPECT_EQ(Tip(page, 23), QStringLiteral("Range:-128 - 127, Default:-5"));
    EXPECT_EQ(page.Get<QLineEdit>(20)->text(), QStringLiteral("-5"));

    EXPECT_EQ(page.Get<QLineEdit>(30)->text(), QStringLiteral("100"));
    EXPECT_EQ(Tip(page, 30), QStringLiteral("Range:10 - 9999, Default:100"));

    auto* ck = page.Get<QComboBox>(40);
    EXPECT_EQ(Entries(ck), QStringList({"20MHz", "40MHz", "60MHz"}));
    EXPECT_EQ(ck->currentIndex(), 1);
    EXPECT_EQ(Entries(page.Get<QComboBox>(41)),
              QStringList({QString::fromUtf16(u"フリーラン"), "Trigger"}));
    EXPECT_EQ(page.Get<QComboBox>(41)->currentIndex(), -1);
    EXPECT_EQ(page.Get<QComboBox>(42)->currentIndex(), -1);  // default index 5 is outside

    EXPECT_TRUE(page.Get<QCheckBox>(50)->isChecked());  // starts On, On is 1
    EXPECT_TRUE(page.Get<QCheckBox>(51)->isChecked());  // starts on, On is 3

    // One item feeds two spin pairs here, each with its own start value and its own tooltip.
    EXPECT_EQ(page.Get<uikit::UpDown>(61)->Pos(), 300);
    EXPECT_EQ(page.Get<uikit::UpDown>(63)->Pos(), 301);
    EXPECT_EQ(Tip(page, 61), QStringLiteral("Range:0 - 511, Default:300"));
    EXPECT_EQ(Tip(page, 63), QStringLiteral("Range:0 - 511, Default:301"));

    // This item holds both a number and a list: the slider and the spin row take the number, the
    // combo box takes the entries.
    EXPECT_EQ(page.Get<QSlider>(73)->value(), 20);
    EXPECT_EQ(page.Get<QSlider>(73)->pageStep(), 2);
    EXPECT_EQ(page.Get<uikit::UpDown>(71)->Pos(), 20);
    EXPECT_EQ(Tip(page, 73), QStringLiteral("Range:0 - 255, Default:20"));
    EXPECT_EQ(Entries(page.Get<QComboBox>(74)), QStringList({"Low", "High"}));
    EXPECT_EQ(page.Get<QComboBox>(74)->currentIndex(), 1);

    EXPECT_EQ(Entries(page.Get<QComboBox>(80)), QStringList({"Off", "Ramp"}));
    // Two lists in one item fill the combo boxes in role order, each with its own selected index.
    EXPECT_EQ(page.Get<QComboBox>(80)->currentIndex(), 1);
    EXPECT_EQ(Entries(page.Get<QComboBox>(81)), QStringList({"H", "V"}));
    EXPECT_EQ(page.Get<QComboBox>(81)->currentIndex(), 0);
}

TEST_F(PageBaseTest, ControlsThatDoNotFitTheirItemAreLeftAlone) {
    page.withSlider = true;
    rig.Load();
    // A list on a spin row and a number on a combo box: nothing is configured,
    // nothing is shown, no tooltip, and no handler acts.
    EXPECT_EQ(page.Get<QLineEdit>(93)->text(), QString());
    EXPECT_EQ(Tip(page, 94), QStringLiteral("<none>"));
    EXPECT_EQ(page.Get<QComboBox>(96)->count(), 0);
    page.ShowCurrentValues();
    EXPECT_EQ(page.Get<QLineEdit>(93)->text(), QString());
    // The handlers are reached by a click and by direct calls, and each has to notice that the
    // item's type does not match. CK keeps index 1, although its other row is bound to a proper
    // combo box.
    Click(page.Get<QPushButton>(95));
    page.OnSelChangeList(96);
    page.OnKillFocusValue(93);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.Item<clCamItemList>("CK")->CurrentIndex, 1);

    // A section that the file lacks leaves its binding without item.
    EXPECT_EQ(page.Bindings[14]->Name, "NO_SUCH_SECTION");
    EXPECT_EQ(page.Bindings[14]->Item, nullptr);
    Click(page.Get<QPushButton>(98));
    EXPECT_TRUE(rig.Sent().empty());
    Click(page.Get<QPushButton>(99));
    EXPECT_EQ(rig.Sent(), std::vector<std::u16string>({u"DUMP\r"}));
}

TEST_F(PageBaseTest, EnabledItemsFollowTheBusyStateAndDisabledOnesStayOff) {
    rig.Load();
    // The list is filled while bindings are resolved, in row order. Control 90 is left out because
    // its item is disabled in the file, and 98 because its section has no item.
    const std::vector<int32_t> enableList = page.EnableList;
    EXPECT_EQ(std::count(enableList.begin(), enableList.end(), 90), 0);
    EXPECT_EQ(std::count(enableList.begin(), enableList.end(), 98), 0);
    EXPECT_EQ(enableList.front(), 10);
    EXPECT_EQ(enableList.back(), 99);

    const struct {
        const char* name;
        int commState;
        bool textLoad;
        bool enabled;
    } cases[] = {
        {"not connected", -1, false, false}, {"idle", 0, false, true},
        {"sending", 1, false, false},        {"receiving", 3, false, false},
        {"replaying", 0, true, false},
    };
    for (const auto& c : cases) {
        // A change in the host is not noticed by itself; the refresh after it reads both values.
        // The last case is idle by its state number, yet a running replay alone must disable the
        // controls.
        rig.host.commState = c.commState;
        rig.host.textLoad = c.textLoad;
        page.UpdateControlState(0, 0);
        for (int32_t id : {10, 11, 12, 30, 40, 50, 99})
            EXPECT_EQ(page.Get(id)->isEnabled(), c.enabled) << c.name << " " << id;
        // These three belong to the disabled item, so they stay off even in the idle case.
        for (int32_t id : {90, 91, 92})
            EXPECT_FALSE(page.Get(id)->isEnabled()) << c.name << " " << id;
    }
    // A disabled item still shows its default and, on request, its current value.
    EXPECT_EQ(page.Get<QLineEdit>(90)->text(), QStringLiteral("103"));
    EXPECT_EQ(Tip(page, 91), QStringLiteral("<none>"));
    rig.Item<clCamItemValue>("GAIN_B_EVEN")->Current = 7;
    page.ShowCurrentValues();
    EXPECT_EQ(page.Get<QLineEdit>(90)->text(), QStringLiteral("7"));
}

TEST_F(PageBaseTest, ShowsCurrentValues) {
    page.withSlider = true;
    rig.Load();
    // The values are written straight into the items, past the handlers, so that the refresh is
    // the only thing that can change the controls.
    rig.Item<clCamItemValue>("GAIN_G_ODD")->Current = 321;
    rig.Item<clCamItemValue>("OFFSET_G_ODD")->Current = 12;
    rig.Item<clCamItemValue>("EXPOTIME")->Current = 4321;
    rig.Item<clCamItemList>("CK")->CurrentIndex = 2;
    rig.Item<clCamItemList>("EXPO")->CurrentIndex = 0;
    // An index of -1 is a valid state here and must leave the combo box with no selection.
    rig.Item<clCamItemList>("VOUT")->CurrentIndex = -1;
    auto* v2 = rig.Item<clCamItemValue2>("GAIN_R_EVEN");
    v2->Current = 5;
    v2->Current2 = 6;
    // Setting the number and the index separately shows that the slider and edit follow one field
    // and the combo box the other.
    auto* vl = rig.Item<clCamItemValueList>("OFFSET_R_EVEN");
    vl->Current = 99;
    vl->CurrentIndex = 0;
    auto* l2 = rig.Item<clCamItemList2>("T_PATTERN_SW");
    l2->CurrentIndex = 0;
    l2->CurrentIndex2 = 1;
    page.ShowCurrentValues();

    EXPECT_EQ(page.Get<QLineEdit>(10)->text(), QStringLiteral("321"));
    EXPECT_EQ(page.Get<QLineEdit>(20)->text(), QStringLiteral("12"));
    EXPECT_EQ(page.Get<QSlider>(23)->value(), -5);  // a Type 2 slider is not moved
    EXPECT_EQ(page.Get<QLineEdit>(30)->text(), QStringLiteral("4321"));
    EXPECT_EQ(page.Get<QComboBox>(40)->currentIndex(), 2);
    EXPECT_EQ(page.Get<QComboBox>(41)->currentIndex(), 0);
    EXPECT_EQ(page.Get<QComboBox>(42)->currentIndex(), -1);
    EXPECT_EQ(page.Get<QLineEdit>(60)->text(), QStringLiteral("5"));
    EXPECT_EQ(page.Get<QLineEdit>(62)->text(), QStringLiteral("6"));
    EXPECT_EQ(page.Get<QSlider>(73)->value(), 99);
    EXPECT_EQ(page.Get<QLineEdit>(70)->text(), QStringLiteral("99"));
    EXPECT_EQ(page.Get<QComboBox>(74)->currentIndex(), 0);
    EXPECT_EQ(page.Get<QComboBox>(80)->currentIndex(), 0);
    EXPECT_EQ(page.Get<QComboBox>(81)->currentIndex(), 1);
    // Showing changes no item and sends nothing.
    EXPECT_EQ(rig.Item<clCamItemValue>("GAIN_G_ODD")->Current, 321);
    EXPECT_TRUE(rig.Sent().empty());
}

TEST_F(PageBaseTest, SwitchTickFollowsTheNumberOfItsState) {
    rig.Load();
    auto* sw = rig.Item<clCamItemSwitch>("BIN");
    auto* check = page.Get<QCheckBox>(50);
    // State 0 stands for off, 1 for on and 2 for the default state. The state picks the off or on
    // number, and the box is ticked when that number is not zero. With off 1, on 0 and default 0,
    // state 2 leads to off, whose number 1 gives a tick.
    const struct {
        int32_t off, on, defaultSwitch, state;
        bool ticked;
    } cases[] = {
        {0, 1, 0, 0, false}, {0, 1, 0, 1, true},  {0, 1, 0, 2, false}, {0, 1, 1, 2, true},
        {1, 0, 0, 0, true},  {1, 0, 0, 1, false}, {1, 0, 0, 2, true},  {1, 0, 1, 2, false},
    };
    for (const auto& c : cases) {
        sw->Off = c.off;
        sw->On = c.on;
        sw->DefaultSwitch = c.defaultSwitch;
        sw->Current = c.state;
        page.ShowCurrentValues();
        EXPECT_EQ(check->isChecked(), c.ticked) << "off " << c.off << " on " << c.on << " default "
                                                << c.defaultSwitch << " state " << c.state;
        // Configuration ticks by the default state the same way.
        sw->Current = c.defaultSwitch;
        // Binding 6 is the BIN row. The item's state was set to the default beforehand, so
        // configuring and then refreshing must end in the same tick.
        page.ApplyItemToControls(page.Bindings[6].get(), false);
        page.ShowCurrentValues();
        EXPECT_EQ(check->isChecked(), (c.defaultSwitch == 1 ? c.on : c.off) != 0);
    }
}

TEST_F(PageBaseTest, AnotherFileRebindsEveryControl) {
    rig.Load();
    // The widget is kept across both loads, because a new file replaces items and bindings but not
    // the controls.
    auto* gainEdit = page.Get<QLineEdit>(10);
    rig.host.commState = 0;
    page.UpdateControlState(0, 0);
    // Both starting states are asserted, since the swap below would prove nothing if the controls
    // already had their later states.
    ASSERT_TRUE(gainEdit->isEnabled());
    ASSERT_FALSE(page.Get(90)->isEnabled());

    rig.Load(kFixtureSecondCameraFile);
    // GAIN_G_ODD became disabled, GAIN_B_EVEN enabled with a new range.
    EXPECT_FALSE(gainEdit->isEnabled());
    EXPECT_EQ(Tip(page, 11), QStringLiteral("<none>"));
    EXPECT_TRUE(page.Get(90)->isEnabled());
    EXPECT_EQ(Tip(page, 91), QStringLiteral("Range:0 - 255, Default:128"));
    EXPECT_EQ(page.Get<QLineEdit>(90)->text(), QStringLiteral("128"));
    // The items of the first load are gone; the bindings hold the new ones.
    for (const auto& binding : page.Bindings) {
        if (binding->Item) {
            EXPECT_EQ(binding->Item, rig.camera.FindBySection(binding->Name));
        }
    }
}

// The step is (max - min + 1) / 100, rounded down and raised to 1 if smaller. For 0 to 98 that is
// 99 / 100, so 1; for 0 to 199 it is 200 / 100, so 2. A reversed range also gives 1. The full
// 32-bit range has 4294967296 positions, more than 32 bits can count, so the sum needs a wider
// type to reach 42949672.
TEST(SliderPageStep, IsAHundredthOfTheSpanAndAtLeastOne) {
    const struct {
        int32_t min, max, step;
    } cases[] = {
        {0, 255, 2},
        {0, 50, 1},
        {0, 98, 1},
        {0, 99, 1},
        {0, 199, 2},
        {-128, 127, 2},
        {100, 0, 1},
        {5, 5, 1},
        {INT32_MIN, INT32_MAX, 42949672},
        {0, INT32_MAX, 21474836},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SliderPageStep(c.min, c.max), c.step) << c.min << ".." << c.max;
}

TEST_F(PageBaseTest, ToolTipsComeFromTheMapAndAreCutTo79Characters) {
    rig.Load();
    page.ToolTipMap[11] = RangeText(INT32_MIN, INT32_MAX, 0);
    EXPECT_EQ(Tip(page, 11), QStringLiteral("Range:-2147483648 - 2147483647, Default:0"));
    // The map may hold a longer text; the cut happens when the tip is asked for, so 100 characters
    // go in and 79 come out.
    page.ToolTipMap[11] = QString(100, QLatin1Char('x'));
    EXPECT_EQ(Tip(page, 11), QString(79, QLatin1Char('x')));

    {
        // The scope ends with this block and brings back index 1.
        LanguageScope japanese(0);
        EXPECT_EQ(RangeText(0, 255, 128), QString::fromUtf16(u"範囲：0～255、初期値：128"));
    }

    // The toolkit's tooltip request of a control is answered from the map,
    // also over the arrow buttons of an up-down.
    page.ToolTipMap[11] = QStringLiteral("gain tip");
    // The arrow is a child widget without a map entry of its own, so the request has to be
    // answered with the tip of the up-down around it.
    auto* arrow = page.Get<uikit::UpDown>(11)->findChild<QToolButton*>(QStringLiteral("up"));
    QHelpEvent request(QEvent::ToolTip, QPoint(1, 1), arrow->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(arrow, &request);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("gain tip"));
    // The tooltip is shared by the whole application, so it is hidden before other tests run.
    QToolTip::hideText();
}

TEST_F(PageBaseTest, CreationInitialisesThenRefreshesAndActivationRefreshes) {
    // The rig created the page: bindings made, then one refresh.
    using Calls = std::vector<std::string>;
    // Bindings exist for every row although no file has been loaded; items are attached only when
    // a camera is applied.
    EXPECT_EQ(page.Bindings.size(), AllKinds().size());
    EXPECT_EQ(page.calls, Calls({"InitPage", "UpdateControlState"}));
    // Activation adds one refresh and must not build the bindings a second time.
    page.OnSetActive();
    EXPECT_EQ(page.calls, Calls({"InitPage", "UpdateControlState", "UpdateControlState"}));
    page.ClearBindings();
    EXPECT_TRUE(page.Bindings.empty());
    EXPECT_TRUE(page.EnableList.empty());
    // A control whose binding is gone is left alone.
    Click(page.Get<QPushButton>(99));
    EXPECT_TRUE(rig.Sent().empty());
}

}  // namespace
