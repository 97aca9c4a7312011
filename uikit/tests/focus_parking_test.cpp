#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "uikit/focus_parking.h"

namespace {

// Three buttons and a line edit, in this order of the tab chain; the
// operator's input counted.
struct Row {
    QWidget window;
    QPushButton* buttons[3];
    QLineEdit* edit;
    int clicks = 0;
    int returns = 0;

    Row() {
        auto* layout = new QVBoxLayout(&window);
        for (QPushButton*& b : buttons) {
            b = new QPushButton(QStringLiteral("button"), &window);
            layout->addWidget(b);
            QObject::connect(b, &QPushButton::clicked, [this] { ++clicks; });
        }
        edit = new QLineEdit(QStringLiteral("GGO300"), &window);
        layout->addWidget(edit);
        QObject::connect(edit, &QLineEdit::returnPressed, [this] { ++returns; });
        window.show();
        window.activateWindow();
    }
    // Every way the operator acts on a control: keys, a paste, a click, and
    // a screen reader's press of a button.
    void Act(QWidget* control) {
        QTest::keyClicks(control, QStringLiteral("x1"));
        QTest::keyClick(control, Qt::Key_Backspace);
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(control, Qt::Key_Space);
        QTest::keyClick(control, Qt::Key_Return);
        QTest::mouseClick(control, Qt::LeftButton);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(button)->actionInterface();
            actions->doAction(QAccessibleActionInterface::pressAction());
            // The press shows the button down for a moment before its click.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !button->isDown(); }));
        }
    }
};

TEST(FocusParking, AGreyedControlsFocusWaitsOnTheWindow) {
    const struct {
        const char* name;
        bool tabMeanwhile;  // the operator moves the focus on while it waits
        int focusAfter;     // button index
    } cases[] = {
        {"back to the control", false, 0},
        {"left where the operator put it", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Row row;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&row.window));
        QTest::mouseClick(row.buttons[0], Qt::LeftButton);
        row.clicks = 0;
        // Greying a control without the focus leaves the focus alone.
        uikit::EnableControl(row.buttons[2], false);
        EXPECT_EQ(QApplication::focusWidget(), row.buttons[0]);

        uikit::EnableControl(row.buttons[0], false);
        EXPECT_EQ(QApplication::focusWidget(), &row.window);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(row.clicks, 0);
        if (c.tabMeanwhile) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        uikit::EnableControl(row.buttons[2], true);
        uikit::EnableControl(row.buttons[0], true);
        EXPECT_EQ(QApplication::focusWidget(), row.buttons[c.focusAfter]);
    }
}

// While a command runs the focused control keeps the focus, for the
// keyboard and for screen readers, and refuses the operator's input.
TEST(FocusParking, AControlGreyedForACommandKeepsTheFocusAndRefusesInput) {
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    const struct {
        const char* name;
        int focused;  // -1 the edit, else a button
    } cases[] = {{"an input line", -1}, {"a button", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Row row;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&row.window));
        QWidget* control = c.focused < 0 ? static_cast<QWidget*>(row.edit) : row.buttons[c.focused];
        QWidget* other = c.focused < 0 ? static_cast<QWidget*>(row.buttons[0]) : row.edit;
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
        const QPalette look = control->palette();
        int focusChanges = 0;
        const QMetaObject::Connection counting =
            QObject::connect(qApp, &QApplication::focusChanged, [&] { ++focusChanges; });

        for (int refresh = 0; refresh < 2; ++refresh) {  // the window refreshes during a command
            uikit::EnableControl(control, false, uikit::GreyedFor::Command);
            uikit::EnableControl(other, false, uikit::GreyedFor::Command);
        }
        EXPECT_TRUE(control->isEnabled());
        EXPECT_TRUE(uikit::IsGreyed(control));
        EXPECT_FALSE(other->isEnabled());
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::Text), look.color(QPalette::Disabled, QPalette::Text));
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::ButtonText),
                  look.color(QPalette::Disabled, QPalette::ButtonText));
        row.Act(control);
        EXPECT_EQ(row.edit->text(), QStringLiteral("GGO300"));
        EXPECT_EQ(row.clicks, 0);
        EXPECT_EQ(row.returns, 0);
        EXPECT_EQ(QApplication::focusWidget(), control);

        // The command's end.
        uikit::EnableControl(control, true, uikit::GreyedFor::Command);
        uikit::EnableControl(other, true, uikit::GreyedFor::Command);
        EXPECT_EQ(focusChanges, 0);
        QObject::disconnect(counting);
        EXPECT_FALSE(uikit::IsGreyed(control));
        EXPECT_EQ(control->palette(), look);
        EXPECT_FALSE(control->testAttribute(Qt::WA_SetPalette));
        row.Act(control);
        EXPECT_EQ(QApplication::focusWidget(), control);
        if (c.focused < 0) {
            EXPECT_EQ(row.edit->text(), QStringLiteral("GGO300xpasted "));
            EXPECT_EQ(row.returns, 1);
        } else {
            EXPECT_EQ(row.clicks, 3);  // Space, the click and the screen reader's press
        }
    }
}

// The operator may move on from a held control; the control is then greyed
// as any other. A held control greyed for another reason parks the focus.
TEST(FocusParking, AHeldControlLeftOrGreyedForAStateIsDisabled) {
    const struct {
        const char* name;
        std::function<void(Row&)> step;
        int focusDuring;  // -2 the window, -1 the edit, else a button
    } cases[] = {
        {"Tab", [](Row& row) { QTest::keyClick(row.edit, Qt::Key_Tab); }, 1},
        {"a click on another control", [](Row& row) { QTest::mouseClick(row.buttons[1], Qt::LeftButton); }, 1},
        {"the connection lost",
         [](Row& row) { uikit::EnableControl(row.edit, false, uikit::GreyedFor::State); }, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Row row;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&row.window));
        row.edit->setFocus(Qt::OtherFocusReason);
        uikit::EnableControl(row.buttons[0], false, uikit::GreyedFor::Command);
        uikit::EnableControl(row.edit, false, uikit::GreyedFor::Command);
        c.step(row);
        QWidget* during = c.focusDuring == -2 ? &row.window : row.buttons[c.focusDuring];
        EXPECT_EQ(QApplication::focusWidget(), during);
        EXPECT_FALSE(row.edit->isEnabled());
        QTest::keyClicks(row.edit, QStringLiteral("x"));
        EXPECT_EQ(row.edit->text(), QStringLiteral("GGO300"));

        uikit::EnableControl(row.edit, true);
        uikit::EnableControl(row.buttons[0], true);
        EXPECT_EQ(QApplication::focusWidget(), c.focusDuring == -2 ? row.edit : during);
        QTest::keyClicks(row.edit, QStringLiteral("x"));
        EXPECT_EQ(row.edit->text(), QStringLiteral("GGO300x"));
    }
}

}  // namespace
