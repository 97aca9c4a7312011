#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "uikit/drop_down_list.h"
#include "uikit/greyed_controls.h"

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
    // a screen reader's press of a button or edit of a text.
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
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->insertText(0, QStringLiteral("y"));
    }
};

TEST(GreyedControls, AGreyedControlsFocusWaitsOnTheWindow) {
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
TEST(GreyedControls, AControlGreyedForACommandKeepsTheFocusAndRefusesInput) {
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
        EXPECT_FALSE(control->isEnabled());
        EXPECT_FALSE(other->isEnabled());
        // Screen readers hear it as unavailable, and still as the focus.
        const QAccessible::State told = QAccessible::queryAccessibleInterface(control)->state();
        EXPECT_TRUE(told.disabled);
        EXPECT_TRUE(told.focused);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            // A press on it leaves it up, then and after the command.
            QTest::mousePress(button, Qt::LeftButton);
            EXPECT_FALSE(button->isDown());
            QTest::mouseRelease(button, Qt::LeftButton);
        }
        row.Act(control);
        // A screen reader's edit is put back once it is done.
        EXPECT_TRUE(QTest::qWaitFor([&] { return row.edit->text() == QStringLiteral("GGO300"); }))
            << row.edit->text().toStdString();
        EXPECT_EQ(row.clicks, 0);
        EXPECT_EQ(row.returns, 0);
        EXPECT_EQ(QApplication::focusWidget(), control);

        // The command's end.
        uikit::EnableControl(control, true, uikit::GreyedFor::Command);
        uikit::EnableControl(other, true, uikit::GreyedFor::Command);
        EXPECT_EQ(focusChanges, 0);
        QObject::disconnect(counting);
        EXPECT_TRUE(control->isEnabled());
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->state().disabled);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_FALSE(button->isDown());
        }
        EXPECT_EQ(control->palette(), look);
        EXPECT_FALSE(control->testAttribute(Qt::WA_SetPalette));
        row.Act(control);
        EXPECT_EQ(QApplication::focusWidget(), control);
        if (c.focused < 0) {
            EXPECT_EQ(row.edit->text(), QStringLiteral("yGGO300xpasted "));
            EXPECT_EQ(row.returns, 1);
        } else {
            EXPECT_EQ(row.clicks, 3);  // Space, the click and the screen reader's press
        }
    }
}

// Counts the keys pressed that come to the object it filters.
struct KeysReaching : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++presses;
        return false;
    }
};

// A disabled control hands the keys it gets on to its parents: a held one
// keeps them, so that no key acts on the dialog around it (its default
// button, Escape) while a command runs. Tab and Backtab alone move on.
TEST(GreyedControls, AHeldControlsKeysReachNoParent) {
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_A, Qt::NoModifier},         {Qt::Key_PageDown, Qt::ControlModifier},
    };
    for (const bool onEdit : {true, false}) {
        SCOPED_TRACE(onEdit ? "a line edit" : "a button");
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        QWidget* control = onEdit ? static_cast<QWidget*>(new QLineEdit(&dialog)) : new QPushButton("Send", &dialog);
        auto* close = new QPushButton(QStringLiteral("Close"), &dialog);
        close->setDefault(true);  // live all through the command
        layout->addWidget(control);
        layout->addWidget(close);
        KeysReaching reaching;
        dialog.installEventFilter(&reaching);
        int closed = 0;
        QObject::connect(close, &QPushButton::clicked, [&] { ++closed; });
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        control->setFocus(Qt::OtherFocusReason);
        uikit::EnableControl(control, false, uikit::GreyedFor::Command);
        for (const auto& [key, modifiers] : keys) QTest::keyClick(control, key, modifiers);
        EXPECT_EQ(reaching.presses, 0);
        EXPECT_EQ(closed, 0);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), close);
    }
}

// The operator may move on from a held control, either way; the control is
// then greyed as any other, and greying it for the connection's state later
// takes the focus from nowhere. Another window made active takes the focus for
// its while only. A held control greyed for another reason parks the focus.
TEST(GreyedControls, AHeldControlLeftOrGreyedForAStateIsDisabled) {
    const struct {
        const char* name;
        std::function<void(Row&)> step;
        int focusDuring;  // -2 the window, -1 the edit, else a button
    } cases[] = {
        {"Tab", [](Row& row) { QTest::keyClick(row.edit, Qt::Key_Tab); }, 1},
        {"Shift+Tab", [](Row& row) { QTest::keyClick(row.edit, Qt::Key_Backtab, Qt::ShiftModifier); }, 2},
        {"another window made active and then this one",
         [](Row& row) {
             QWidget other;
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             EXPECT_EQ(QApplication::focusWidget(), nullptr);
             row.window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&row.window));
         },
         -1},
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
        QWidget* during = c.focusDuring == -2   ? &row.window
                          : c.focusDuring == -1 ? static_cast<QWidget*>(row.edit)
                                                : row.buttons[c.focusDuring];
        EXPECT_EQ(QApplication::focusWidget(), during);
        EXPECT_FALSE(row.edit->isEnabled());
        if (c.focusDuring >= 0) {  // left, it parks no focus when the connection is lost
            uikit::EnableControl(row.edit, false, uikit::GreyedFor::State);
            EXPECT_EQ(QApplication::focusWidget(), during);
        }
        if (c.focusDuring < 0) {  // Space acts on no control, the held one nor another
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            EXPECT_EQ(row.clicks, 0);
        }
        QTest::keyClicks(row.edit, QStringLiteral("x"));
        EXPECT_EQ(row.edit->text(), QStringLiteral("GGO300"));

        uikit::EnableControl(row.edit, true);
        uikit::EnableControl(row.buttons[0], true);
        EXPECT_EQ(QApplication::focusWidget(), c.focusDuring == -2 ? row.edit : during);
        QTest::keyClicks(row.edit, QStringLiteral("x"));
        EXPECT_EQ(row.edit->text(), QStringLiteral("GGO300x"));
    }
}

// A screen reader's every action on a greyed control, held for a command or
// disabled, of each kind the pages use: nothing changes and nothing is told
// to the program, then or once the control is enabled again; a button and
// a check box offer no action meanwhile.
TEST(GreyedControls, NoScreenReadersActionActsOnAGreyedControl) {
    using Told = std::function<void()>;
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString showMenu = QAccessibleActionInterface::showMenuAction();
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*, Told)> make;  // the control, telling of every use
        std::vector<QString> actions;
        std::function<QString(QWidget*)> shown;  // what the control shows
    } kinds[] = {
        {"push button",
         [](QWidget* w, Told told) {
             auto* button = new QPushButton(QStringLiteral("Send"), w);
             QObject::connect(button, &QPushButton::clicked, told);
             return button;
         },
         {press}, [](QWidget* c) { return QString::number(static_cast<QPushButton*>(c)->isDown()); }},
        {"check box",
         [](QWidget* w, Told told) {
             auto* check = new QCheckBox(QStringLiteral("Binning"), w);
             QObject::connect(check, &QCheckBox::toggled, told);
             return check;
         },
         {toggle, press}, [](QWidget* c) { return QString::number(static_cast<QCheckBox*>(c)->isChecked()); }},
        {"drop-down list",
         [](QWidget* w, Told told) {
             auto* list = new uikit::DropDownList(w);
             list->addItems({QStringLiteral("20MHz"), QStringLiteral("40MHz")});
             QObject::connect(list, &QComboBox::activated, told);
             return list;
         },
         {showMenu, press},
         [](QWidget* c) {
             auto* list = static_cast<QComboBox*>(c);
             return QString::number(list->currentIndex()) + QString::number(list->view()->isVisible());
         }},
        {"line edit",
         // What it shows is what the program reads.
         [](QWidget* w, Told) { return new QLineEdit(QStringLiteral("300"), w); },
         {}, [](QWidget* c) { return static_cast<QLineEdit*>(c)->text(); }},
    };
    for (const auto& kind : kinds) {
        for (const uikit::GreyedFor reason : {uikit::GreyedFor::Command, uikit::GreyedFor::State}) {
            SCOPED_TRACE(std::string(kind.name) + (reason == uikit::GreyedFor::Command ? ", held" : ", disabled"));
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            int told = 0;
            QWidget* control = kind.make(&window, [&] { ++told; });
            layout->addWidget(control);
            layout->addWidget(new QPushButton(QStringLiteral("next"), &window));
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            control->setFocus(Qt::OtherFocusReason);
            const QString before = kind.shown(control);
            uikit::EnableControl(control, false, reason);
            EXPECT_EQ(control->hasFocus(), reason == uikit::GreyedFor::Command);

            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            EXPECT_TRUE(accessible->state().disabled);
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                EXPECT_FALSE(accessible->actionInterface()->actionNames().contains(kind.actions[0]))
                    << button->text().toStdString();
            }
            for (const QString& action : kind.actions) {
                accessible->actionInterface()->doAction(action);
                EXPECT_EQ(kind.shown(control), before) << action.toStdString();
            }
            if (QAccessibleEditableTextInterface* text = accessible->editableTextInterface()) {
                text->insertText(0, QStringLiteral("1"));
                text->deleteText(0, 1);
                text->replaceText(0, 3, QStringLiteral("999"));
            }
            QTest::qWait(150);  // longer than a press shows a button down
            EXPECT_EQ(kind.shown(control), before);

            uikit::EnableControl(control, true);
            QTest::qWait(150);
            EXPECT_EQ(kind.shown(control), before);
            EXPECT_EQ(told, 0);
        }
    }
}

}  // namespace
