// The COM port settings dialog, built offscreen and driven through its
// controls; never shown modally.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "language_rule.h"
#include "parvex.h"
#include "port_param_page.h"
#include "port_row_colors.h"
#include "setting_dialog_run.h"
#include "settings_dialog.h"
#include "text_table.h"
#include "test_support.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/tests/reachable_controls.h"

namespace parvex {
namespace {

// Builds the COM port dialog over an injected port list and works it through its real controls,
// found by number. Most tests set the public inputs, run OnInitDialog and read the widgets
// directly. The others go through SettingDlgEx, passing a function that acts in place of the modal
// loop, to see what reaches the caller's record, the end code and LastSelect. LanguageIndex,
// LastSelect and the port list are global, so SetUp resets them before each dialog test. The
// colors of the port rows are checked last, first as values and then as painted pixels.
constexpr COMportPara kDefaults = {9600, 8, 0, 0, 0, 3072, 3072};

class SettingsDialogTest : public ::testing::Test {
protected:
    // After sorting, the rows are COM1 (0), COM10 (1) and COM3 (2); the row numbers in the tests
    // below rest on this order.
    void SetUp() override {
        LanguageIndex = 1;
        LastSelect = -1;
        test::UsePorts({"COM10", "COM3", "COM1"}, {{"COM3", "USB serial"}});
    }

    // The port, record and lock must be set before OnInitDialog, which fills the controls from
    // them. The dialog is not shown, so the tests need no event loop.
    std::unique_ptr<CCamSettingDlg> Build(const QString& currentPort, const COMportPara& para = kDefaults,
                                          int lockPort = 0) {
        auto dialog = std::make_unique<CCamSettingDlg>();
        dialog->CurrentPort = currentPort;
        dialog->Para = para;
        dialog->LockPort = lockPort;
        dialog->OnInitDialog();
        return dialog;
    }

    static QComboBox* List(CCamSettingDlg& dialog, int id) {
        return uikit::FindControl<QComboBox>(&dialog, id);
    }
    // Control 1 is the OK button; Cancel, used further down, is 2.
    static QPushButton* Ok(CCamSettingDlg& dialog) { return uikit::FindControl<QPushButton>(&dialog, 1); }
    static QLabel* Hint(CCamSettingDlg& dialog) { return uikit::FindControl<QLabel>(&dialog, 1002); }
    static QString Cell(CCamSettingDlg& dialog, int row, int column) {
        return dialog.PortList->item(row, column)->text();
    }
    // Delivers the key straight to the widget and returns when it has been handled, so neither
    // focus nor a visible window is needed.
    static void Key(QWidget* widget, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    // The operator opens the list with a click and clicks the item.
    static void ChooseFromList(QComboBox* list, int index) {
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView* popup = list->view();
        // An ASSERT leaves just this helper, not the test that called it; it also requires the
        // function to return void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
        const QModelIndex item = popup->model()->index(index, 0);
        // The popup may show fewer rows than the list has, and a click can hit just what lies
        // inside the viewport.
        popup->scrollTo(item);
        const QPoint at = popup->visualRect(item).center();
        QTest::mouseMove(popup->viewport(), at);
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, at);
        // The popup closing is the sign that the click was taken as a choice.
        EXPECT_FALSE(popup->window()->isVisible());
    }
};

TEST_F(SettingsDialogTest, ListsThePortsAndPreselectsTheExactName) {
    const auto dialog = Build(QStringLiteral("COM3"));
    QTableWidget* list = uikit::FindControl<QTableWidget>(dialog.get(), 28004);
    ASSERT_EQ(list, dialog->PortList);
    ASSERT_EQ(list->rowCount(), 3);
    // The first column is the index in the port list, counted from 0 and written with two digits.
    const char* rows[3][3] = {{"00", "COM1", ""}, {"01", "COM10", ""}, {"02", "COM3", "USB serial"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) EXPECT_EQ(Cell(*dialog, row, column), rows[row][column]);
    }
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(dialog->SelectIndex, 2);
    EXPECT_TRUE(list->item(2, 0)->isSelected());

    // Another case, a mere beginning, an empty name and a trailing blank each leave no row
    // selected.
    for (const char* other : {"com3", "COM", "", "COM3 "}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(Build(QString::fromUtf8(other))->SelectIndex, -1);
    }
}

// The rate and data bits select the first item whose text begins with the number: rate 1 shows
// "110" and rate 2 shows "2400", but 80 data bits do not match "8". Parity, stop bits and flow
// control are positions in their lists, so 3, -1 and 7 select nothing.
TEST_F(SettingsDialogTest, ShowsTheRecordInTheFiveLists) {
    const struct {
        COMportPara para;
        const char* shown[5];  // "" = no selection
    } cases[] = {
        {{9600, 8, 0, 0, 0, 1, 1}, {"9600", "8", "None", "1", "None"}},
        {{1, 7, 2, 1, 2, 1, 1}, {"110", "7", "Even", "1.5", "Hardware"}},
        {{2, 5, 1, 2, 1, 1, 1}, {"2400", "", "Odd", "2", "Xon/Xoff"}},
        {{76800, 80, 3, -1, 7, 1, 1}, {"", "", "", "", ""}},
        {{256000, 0, 0, 0, 0, 1, 1}, {"256000", "", "None", "1", "None"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.para.BitsPerSecond);
        const auto dialog = Build(QStringLiteral("COM1"), c.para);
        // The five lists have consecutive numbers, 28106 for the rate to 28110 for flow control,
        // in the order of the expected texts.
        for (int row = 0; row < 5; ++row) {
            QComboBox* list = List(*dialog, 28106 + row);
            EXPECT_EQ(list->currentIndex() < 0 ? QString() : list->currentText(), c.shown[row]);
        }
    }
}

// OK needs both a chosen row and a choice in the parameter lists, while the hint follows the row
// alone. So choosing a row hides the hint but leaves OK disabled until the rate is chosen too.
TEST_F(SettingsDialogTest, OkAndHintFollowTheChosenRowAndParameters) {
    COMportPara para = kDefaults;
    para.BitsPerSecond = 76800;  // no item begins with it
    const auto dialog = Build(QStringLiteral("ttyS9"), para);
    EXPECT_EQ(dialog->SelectIndex, -1);
    EXPECT_FALSE(Hint(*dialog)->isHidden());
    EXPECT_FALSE(Ok(*dialog)->isEnabled());

    dialog->PortList->setCurrentCell(1, 0);  // as a click on the row
    EXPECT_EQ(dialog->SelectIndex, 1);
    EXPECT_TRUE(Hint(*dialog)->isHidden());
    EXPECT_FALSE(Ok(*dialog)->isEnabled());

    // Item 11 is 115200, counting from 110 at 0.
    List(*dialog, 28106)->setCurrentIndex(11);  // a new choice updates OK at once
    EXPECT_TRUE(Ok(*dialog)->isEnabled());
    // Clearing a list takes OK away again, so the state is worked out anew on each change and does
    // not stick once reached.
    List(*dialog, 28108)->setCurrentIndex(-1);
    EXPECT_FALSE(Ok(*dialog)->isEnabled());
}

// From no row at all, Down goes to row 0. Up at the first row and Down at the last stay where they
// are, with no wrapping round.
TEST_F(SettingsDialogTest, UpAndDownMoveTheChosenRowWithinTheList) {
    const auto dialog = Build(QString());
    QTableWidget* list = dialog->PortList;
    const struct {
        int key;
        int row;
    } steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Up, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2},
                 {Qt::Key_Down, 2}, {Qt::Key_Up, 1}};
    for (const auto& step : steps) {
        Key(list, step.key);
        EXPECT_EQ(dialog->SelectIndex, step.row);
        EXPECT_TRUE(list->item(step.row, 0)->isSelected());
    }
    EXPECT_TRUE(Ok(*dialog)->isEnabled());
}

// A Qt item view may make its first item current when it gains focus without one. That must not
// count as the operator's choice, or OK would be enabled for a port nobody picked.
TEST_F(SettingsDialogTest, FocusAloneChoosesNoRow) {
    const auto dialog = Build(QString());
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(dialog->PortList, &focusIn);
    // Refreshes the controls by hand, so that a row taken up silently on focus would show in the
    // checks below.
    dialog->UpdateControls();
    EXPECT_EQ(dialog->SelectIndex, -1);
    EXPECT_FALSE(Ok(*dialog)->isEnabled());
}

// The lock disables the list, not the dialog: with a known port OK still works, since the
// parameters can be edited. With an unknown port there is no way to choose a row, so OK stays
// disabled and the hint stays visible.
TEST_F(SettingsDialogTest, LockKeepsThePreselectedPort) {
    const auto locked = Build(QStringLiteral("COM10"), kDefaults, 1);
    EXPECT_FALSE(locked->PortList->isEnabled());
    EXPECT_EQ(locked->SelectIndex, 1);
    EXPECT_TRUE(Ok(*locked)->isEnabled());
    EXPECT_TRUE(Hint(*locked)->isHidden());

    const auto lockedUnknown = Build(QStringLiteral("ttyS0"), kDefaults, 1);
    EXPECT_FALSE(lockedUnknown->PortList->isEnabled());
    EXPECT_FALSE(Ok(*lockedUnknown)->isEnabled());
    EXPECT_FALSE(Hint(*lockedUnknown)->isHidden());
}

// The list holds one placeholder row whose name cell is "---". Asking for a port of just that name
// must not select it, since it stands for no port. The hint is hidden because there is nothing to
// choose from.
TEST_F(SettingsDialogTest, WithoutPortsOnlyCancelRemains) {
    test::UsePorts({});
    const auto dialog = Build(QStringLiteral("---"));
    ASSERT_EQ(dialog->PortList->rowCount(), 1);
    EXPECT_EQ(Cell(*dialog, 0, 0), "--");
    EXPECT_EQ(Cell(*dialog, 0, 1), "---");
    EXPECT_EQ(Cell(*dialog, 0, 2), "Not found available COM port");
    EXPECT_FALSE(dialog->PortList->isEnabled());
    EXPECT_EQ(dialog->SelectIndex, -1);
    EXPECT_TRUE(Hint(*dialog)->isHidden());
    EXPECT_FALSE(Ok(*dialog)->isEnabled());
}

TEST_F(SettingsDialogTest, CaptionsFollowTheLanguage) {
    const struct {
        int language;
        const char* title;
        const char* cancel;
        const char* firstLabel;
        const char* hint;
        // The position of an item is its parity code, so the translated texts must keep the order
        // none, odd, even.
        const char* parityItems[3];
    } cases[] = {
        {1, "Communications Port Properties", "Cancel", "Bits per Second", "* Selection is not completed",
         {"None", "Odd", "Even"}},
        {0, "COMポートのプロパティ", "ｷｬﾝｾﾙ", "通信速度", "* 選択は完了していません",
         {"なし", "奇数(Odd)", "偶数(Even)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Has to come before Build, because the captions are taken while the dialog is set up.
        LanguageIndex = c.language;
        const auto dialog = Build(QString());
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(uikit::FindControl<QPushButton>(dialog.get(), 2)->text(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(uikit::FindControl<QLabel>(dialog.get(), 28101)->text(), QString::fromUtf8(c.firstLabel));
        EXPECT_EQ(Hint(*dialog)->text(), QString::fromUtf8(c.hint));
        QComboBox* parity = List(*dialog, 28108);
        ASSERT_EQ(parity->count(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(parity->itemText(i), QString::fromUtf8(c.parityItems[i]));
        // The column headings are the same in both languages.
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(dialog->PortList->horizontalHeaderItem(column)->text(),
                      (QStringList{"No.", "Port name", "Description"}[column]));
        }
    }
}

// Every control a screen reader reaches has a name in the dialog's
// language, with ports (more than the list shows at once) and without:
// the parameter lists by their labels, the port list and its scroll bar by
// the heading above it.
TEST_F(SettingsDialogTest, EveryReachableControlHasANameInBothLanguages) {
    std::vector<std::string> many;
    // Twelve ports are more than the list shows at once, which brings up the vertical scroll bar
    // that is checked below.
    for (int i = 0; i < 12; ++i) many.push_back("ttyUSB" + std::to_string(i));
    for (const int language : {1, 0}) {
        for (const auto& ports : {many, std::vector<std::string>{}}) {
            LanguageIndex = language;
            test::UsePorts(ports);
            const auto dialog = Build(QStringLiteral("ttyUSB3"));
            // Shown here, unlike in most tests, because the search covers what can be reached in
            // the dialog as displayed.
            dialog->show();
            const uikit::ReachableControls found = uikit::ReachControls(*dialog);
            const QString summary = found.Summary(QStringLiteral("COM port settings, %1 ports (%2)")
                                                      .arg(ports.size())
                                                      .arg(language == 0 ? "ja" : "en"));
            EXPECT_TRUE(found.unnamed.isEmpty()) << summary.toStdString();
            std::printf("%s\n", summary.toUtf8().constData());

            const QString heading = Text(kTextStep1);
            EXPECT_EQ(uikit::AccessibleName(dialog->PortList), heading);
            // Each label's number is five below that of its list: 28108, the parity list, belongs
            // to label 28103.
            EXPECT_EQ(uikit::Related(List(*dialog, 28108), QAccessible::Label),
                      QList<QObject*>{uikit::FindControl<QLabel>(dialog.get(), 28103)});
            // With no ports there is a single placeholder row and so no scroll bar in need of a
            // name.
            if (!ports.empty()) {
                EXPECT_EQ(uikit::AccessibleName(dialog->PortList->verticalScrollBar()), heading);
            }
        }
    }
}

// The buffer sizes have no control in the dialog, so 1000 and 2000 must come back untouched beside
// the five edited values. The chosen port is not in the record: it is reported through LastSelect,
// here 1, which is COM10.
TEST_F(SettingsDialogTest, ConfirmedRunReturnsTheEditedRecordAndPort) {
    const COMportPara given = {9600, 8, 0, 0, 0, 1000, 2000};
    COMportPara para = given;
    intptr_t endCode = 0;
    // The function is called with the finished dialog where a modal loop would otherwise run, and
    // hands back the dialog's result.
    const int result = SettingDlgEx(u"a.ini", u"COM3", u"COM3", &para, &endCode, 0, [](CCamSettingDlg& dialog) {
        dialog.PortList->setCurrentCell(1, 0);
        List(dialog, 28106)->setCurrentIndex(11);  // 115200
        List(dialog, 28107)->setCurrentIndex(0);   // 7
        List(dialog, 28108)->setCurrentIndex(2);
        List(dialog, 28109)->setCurrentIndex(1);
        List(dialog, 28110)->setCurrentIndex(2);
        Ok(dialog)->click();
        return static_cast<intptr_t>(dialog.result());
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(endCode, 1);
    const COMportPara expected = {115200, 7, 2, 1, 2, 1000, 2000};
    EXPECT_EQ(std::memcmp(&para, &expected, sizeof para), 0);
    int last = -1;
    ParvexGetLastSelect(&last);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(std::u16string(ParvexGetPortNameW(last)), u"COM10");
}

// First compares the items offered with the table, then picks each one with the mouse in a run of
// its own, so that a text at the wrong position or a wrong value behind it would show.
TEST_F(SettingsDialogTest, EveryOfferedRateReachesTheRecordAsItsValue) {
    const int32_t rates[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200, 128000, 256000};
    std::vector<std::string> offered;
    for (int32_t rate : rates) offered.push_back(std::to_string(rate));
    const auto shown = Build(QStringLiteral("COM3"));
    QComboBox* list = List(*shown, 28106);
    std::vector<std::string> items;
    for (int item = 0; item < list->count(); ++item) items.push_back(list->itemText(item).toStdString());
    EXPECT_EQ(items, offered);

    for (size_t i = 0; i < std::size(rates); ++i) {
        SCOPED_TRACE(rates[i]);
        COMportPara para = kDefaults;
        para.BitsPerSecond = 76800;  // no item: the list starts without a choice
        intptr_t endCode = 0;
        SettingDlgEx(u"a.ini", u"COM3", u"COM3", &para, &endCode, 0, [&](CCamSettingDlg& dialog) {
            dialog.show();
            // The clicks go through real windows, so the dialog must be on the screen before the
            // first one.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            ChooseFromList(List(dialog, 28106), static_cast<int>(i));
            QTest::mouseClick(Ok(dialog), Qt::LeftButton);
            return static_cast<intptr_t>(dialog.result());
        });
        EXPECT_EQ(endCode, 1);
        EXPECT_EQ(para.BitsPerSecond, rates[i]);
    }
}

// Both the Cancel button and reject(), which QDialog also calls when its window is closed, end
// with code 2 and not with QDialog's own Rejected, which is 0.
TEST_F(SettingsDialogTest, CancelledOrClosedRunChangesNothing) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        // A value other than the row chosen in the run, so an unwanted update would be seen.
        LastSelect = 2;
        COMportPara para = kDefaults;
        intptr_t endCode = 0;
        EXPECT_EQ(SettingDlgEx(u"a.ini", u"COM3", u"COM3", &para, &endCode, 0,
                               [closeBox](CCamSettingDlg& dialog) {
                                   // Edits a parameter and the row first, so that there is
                                   // something to be thrown away.
                                   List(dialog, 28106)->setCurrentIndex(0);
                                   dialog.PortList->setCurrentCell(0, 0);
                                   if (closeBox) {
                                       dialog.reject();
                                   } else {
                                       uikit::FindControl<QPushButton>(&dialog, 2)->click();
                                   }
                                   return static_cast<intptr_t>(dialog.result());
                               }),
                  0);
        EXPECT_EQ(endCode, 2);
        EXPECT_EQ(std::memcmp(&para, &kDefaults, sizeof para), 0);
        EXPECT_EQ(LastSelect, 2);
    }
}

// Qt widgets belong to the thread of the QApplication. A call from another thread returns 0 with
// end code -1, and the function that would run the dialog is never entered.
TEST_F(SettingsDialogTest, OtherThreadsGetNoDialog) {
    COMportPara para = kDefaults;
    intptr_t endCode = 0;
    bool ran = false;
    int result = -5;
    std::thread caller([&] {
        result = SettingDlgEx(u"a.ini", u"COM3", u"COM3", &para, &endCode, 0, [&ran](CCamSettingDlg&) {
            ran = true;
            return intptr_t{1};
        });
    });
    // The thread writes to variables of this function, so they may be read only after it has
    // ended.
    caller.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(endCode, -1);
    EXPECT_FALSE(ran);
}

// A chosen row has the plain highlight while the list has focus. Without focus each channel is
// raised by 50, and in a disabled list by 80, stopping at 255: (0, 120, 215) becomes (50, 170,
// 255) and (80, 200, 255). The text of a chosen row stays in the highlighted color even when
// disabled, while other rows use the disabled text color over the normal base.
TEST(PortRowColors, RaiseTheHighlightWhereTheOperatorCannotAct) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 120, 215));
    palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(255, 255, 255));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(0, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(109, 109, 109));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(250, 250, 250));
    const struct {
        bool selected, enabled, focused;
        QColor text, background;
    } cases[] = {
        {true, true, true, QColor(255, 255, 255), QColor(0, 120, 215)},
        {true, true, false, QColor(255, 255, 255), QColor(50, 170, 255)},
        {true, false, false, QColor(255, 255, 255), QColor(80, 200, 255)},
        {false, true, true, QColor(0, 0, 0), QColor(250, 250, 250)},
        {false, false, false, QColor(109, 109, 109), QColor(250, 250, 250)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << c.enabled << c.focused);
        const RowColors colors = PortRowColors(c.selected, c.enabled, c.focused, palette);
        EXPECT_EQ(colors.text, c.text);
        EXPECT_EQ(colors.background, c.background);
    }
}

// Checks that the list really paints with PortRowColors, since a disabled Qt view would by default
// use the colors of the disabled palette.
TEST_F(SettingsDialogTest, LockedListPaintsTheChosenRowInTheRaisedHighlight) {
    const auto dialog = Build(QStringLiteral("COM1"), kDefaults, 1);
    QTableWidget* list = dialog->PortList;
    // COM1 has no description, so its third cell is plain background with no letters to disturb
    // the sampled pixel.
    const QRect cell = list->visualItemRect(list->item(0, 2));
    ASSERT_FALSE(cell.isEmpty());
    // grab() renders the widget without its being shown on the screen.
    const QImage image = list->viewport()->grab().toImage();
    // Three pixels in from the right edge keeps the sample clear of the cell's border.
    const QColor painted = image.pixelColor(cell.right() - 3, cell.center().y());
    const QColor expected = PortRowColors(true, false, false, list->palette()).background;
    EXPECT_EQ(painted.rgb(), expected.rgb());
    const QColor otherRow = image.pixelColor(cell.right() - 3, list->visualItemRect(list->item(1, 2)).center().y());
    // The row that is not chosen keeps the active base color although the whole list is disabled.
    EXPECT_EQ(otherRow.rgb(), list->palette().color(QPalette::Active, QPalette::Base).rgb());
}

}  // namespace
}  // namespace parvex
