/*
 * Sends synthetic key presses and wheel turns straight to widgets and checks what the two guards
 * let through. Guarded widgets are compared with unguarded ones that get the same kind of event,
 * so a pass cannot come from an event that has no effect anyway. QApplication::sendEvent()
 * delivers an event before it returns, so results are read at once and no event loop has to run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>

#include "uikit/enter_escape_guard.h"
#include "uikit/wheel_guard.h"

namespace {

void PressKey(QWidget* target, int key) {
    // QLineEdit inserts an event's text, not its key code, so Key_A has to carry "a".
    const QString text = key == Qt::Key_A ? QStringLiteral("a") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

// The dialog comes first so that it exists when its children are made; it owns and deletes them.
// The lambdas capture this, so an instance must stay where it was built.
struct DialogWithDefaultButton {
    QDialog dialog;
    QLineEdit* edit = new QLineEdit(&dialog);
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &dialog);
    int clicks = 0;
    int returns = 0;

    explicit DialogWithDefaultButton(bool guarded) {
        button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        QObject::connect(edit, &QLineEdit::returnPressed, [this] { ++returns; });
        QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
        if (guarded) uikit::GuardEnterEscape(&dialog);
        dialog.show();
    }
};

TEST(EnterEscapeGuard, KeysNeitherPressButtonsNorCloseTheWindow) {
    for (const bool guarded : {false, true}) {
        const struct {
            const char* name;
            int key;
            bool onButton;
        } cases[] = {
            {"Enter in an edit", Qt::Key_Return, false},
            {"keypad Enter in an edit", Qt::Key_Enter, false},
            {"Escape in an edit", Qt::Key_Escape, false},
            {"Enter on a button", Qt::Key_Return, true},
        };
        for (const auto& c : cases) {
            DialogWithDefaultButton d(guarded);
            PressKey(c.onButton ? static_cast<QWidget*>(d.button) : d.edit, c.key);
            // Without the guard every key closes the dialog: the cases are real.
            EXPECT_EQ(d.dialog.isVisible(), guarded) << c.name << " guarded " << guarded;
            if (guarded) {
                EXPECT_EQ(d.clicks, 0) << c.name;
            }
            // The edit must still see Enter with the guard on: returnPressed fires once either
            // way, so a guard that swallowed the key before the edit would fail here.
            if (!c.onButton && c.key != Qt::Key_Escape) {
                EXPECT_EQ(d.returns, 1) << c.name;
            }
        }
    }
}

TEST(EnterEscapeGuard, OtherWindowsAndKeysAreLeftAlone) {
    DialogWithDefaultButton guarded(true);
    DialogWithDefaultButton other(false);
    // Enter still closes a plain dialog while a guarded one exists, so the guard is bound to its
    // own window.
    PressKey(other.edit, Qt::Key_Return);
    EXPECT_FALSE(other.dialog.isVisible());
    PressKey(guarded.edit, Qt::Key_A);
    EXPECT_EQ(guarded.edit->text(), QStringLiteral("a"));
}

void TurnWheel(QWidget* target) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // An angle delta of -120 is one notch towards the user, which moves an unguarded combo from
    // index 0 to 1.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

TEST(WheelGuard, ComboWithoutFocusKeepsItsSelection) {
    QWidget panel;
    QWidget otherPanel;
    auto* unguarded = new QComboBox(&otherPanel);
    panel.show();
    otherPanel.show();
    // Combos added before the call are guarded; a second call picks up later ones.
    auto* first = new QComboBox(&panel);
    uikit::GuardComboWheel(&panel);
    auto* later = new QComboBox(&panel);
    uikit::GuardComboWheel(&panel);
    for (QComboBox* combo : {unguarded, first, later}) {
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        combo->show();
        TurnWheel(combo);
    }
    EXPECT_EQ(first->currentIndex(), 0);
    EXPECT_EQ(later->currentIndex(), 0);
    // StrongFocus covers Tab and click but not the wheel, so scrolling over the combo cannot give
    // it the focus.
    EXPECT_EQ(first->focusPolicy(), Qt::StrongFocus);
    // The wheel does reach combos: one the guard never saw follows it.
    EXPECT_EQ(unguarded->currentIndex(), 1);
    // Two calls on one panel leave a single filter object.
    EXPECT_EQ(panel.findChildren<QObject*>(QStringLiteral("comboWheelFilter")).size(), 1);
}

TEST(WheelGuard, SliderWithoutFocusKeepsItsPosition) {
    QWidget panel;
    auto* guarded = new QSlider(Qt::Horizontal, &panel);
    QWidget otherPanel;
    auto* unguarded = new QSlider(Qt::Horizontal, &otherPanel);
    uikit::GuardComboWheel(&panel);
    panel.show();
    otherPanel.show();
    for (QSlider* slider : {guarded, unguarded}) {
        slider->setRange(0, 100);
        slider->setValue(50);
        TurnWheel(slider);
    }
    EXPECT_EQ(guarded->value(), 50);
    EXPECT_NE(unguarded->value(), 50);
    // hasFocus() is true only in the active window. Once focused, the slider must follow the wheel
    // again; a guard that blocked it outright would fail.
    QApplication::setActiveWindow(&panel);
    guarded->setFocus();
    EXPECT_TRUE(guarded->hasFocus());
    TurnWheel(guarded);
    EXPECT_NE(guarded->value(), 50);
}

}  // namespace
