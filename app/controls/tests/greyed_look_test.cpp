// A control greyed while a command runs keeps the focus but looks exactly
// as a disabled one, whatever draws it, and not as an enabled one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <functional>

#include "app/controls/color_edit.h"
#include "app/controls/image_button.h"
#include "app/controls/image_strip.h"
#include "uikit/drop_down_list.h"
#include "uikit/greyed_controls.h"

namespace {

ImageStrip BlueStrip() {
    QImage strip(16, 15, QImage::Format_RGB32);
    strip.fill(0xFF0000FF);
    return ImageStrip(strip, 16, 0xFFFF00FF);
}

TEST(GreyedLook, AHeldControlLooksAsADisabledOne) {
    const ImageStrip strip = BlueStrip();
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    } kinds[] = {
        {"push button", [](QWidget* w) { return new QPushButton(QStringLiteral("Send"), w); }},
        {"check box", [](QWidget* w) { return new QCheckBox(QStringLiteral("Binning"), w); }},
        {"drop-down list",
         [](QWidget* w) {
             auto* list = new uikit::DropDownList(w);
             list->addItem(QStringLiteral("40MHz"));
             return list;
         }},
        {"line edit", [](QWidget* w) { return new QLineEdit(QStringLiteral("GGO300"), w); }},
        {"image button",
         [&strip](QWidget* w) {
             auto* button = new CImageButton(w);
             button->ImageList = &strip;
             button->setText(QStringLiteral("Load"));
             return button;
         }},
        {"colour edit",
         [](QWidget* w) {
             auto* field = new CColorEdit(w);
             field->SetBkColor(0x80FF80);
             field->setText(QStringLiteral("ttyUSB0"));
             return field;
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        QWidget window;
        QWidget* held = kind.make(&window);
        QWidget* disabled = kind.make(&window);
        QWidget* enabled = kind.make(&window);
        for (int i = 0; QWidget* control : {held, disabled, enabled}) control->setGeometry(10, 10 + 40 * i++, 90, 32);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        held->setFocus(Qt::TabFocusReason);
        uikit::EnableControl(held, false, uikit::GreyedFor::Command);
        uikit::EnableControl(disabled, false);
        ASSERT_EQ(window.focusWidget(), held);
        // The focus mark may stay: compared while another window is active,
        // the held control keeping the focus of its own window.
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_EQ(window.focusWidget(), held);

        const QImage look = held->grab().toImage();
        EXPECT_EQ(look, disabled->grab().toImage());
        EXPECT_NE(look, enabled->grab().toImage());
    }
}

// In the active window too, a held line edit looks as a disabled one but
// for the style's focus frame, which shows where the focus is: no caret, and
// no selection though its text is selected (the console's input line after
// each command). Released, it is as it was, its selection back.
TEST(GreyedLook, AHeldLineEditShowsNoCaretNorSelection) {
    // A caret that does not blink is drawn whenever a line edit draws one.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    const struct {
        const char* name;
        bool selected;
        bool active;  // the window; else another is active
    } cases[] = {
        {"active", false, true},
        {"active, selected", true, true},
        {"inactive, selected", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* held = new QLineEdit(QStringLiteral("GGO300"), &window);
        auto* disabled = new QLineEdit(QStringLiteral("GGO300"), &window);
        held->setGeometry(10, 10, 90, 32);
        disabled->setGeometry(10, 50, 90, 32);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        held->setFocus(Qt::TabFocusReason);
        if (c.selected) held->selectAll();
        ASSERT_EQ(held->hasSelectedText(), c.selected);
        const QImage before = held->grab().toImage();
        uikit::EnableControl(held, false, uikit::GreyedFor::Command);
        uikit::EnableControl(disabled, false);
        QWidget other;
        if (!c.active) {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        ASSERT_EQ(window.focusWidget(), held);

        const QImage look = held->grab().toImage();
        const QImage disabledLook = disabled->grab().toImage();
        if (c.active) {
            // The style's focus frame: its outline and the soft ring inside
            // it, whose rounded corners reach a third pixel.
            const int frame = 3;
            const QRect inside = look.rect().adjusted(frame, frame, -frame, -frame);
            EXPECT_EQ(look.copy(inside), disabledLook.copy(inside));
            EXPECT_NE(look, disabledLook);  // the focus frame
        } else {
            EXPECT_EQ(look, disabledLook);
        }

        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        uikit::EnableControl(held, true, uikit::GreyedFor::Command);
        EXPECT_EQ(held->selectedText(), c.selected ? QStringLiteral("GGO300") : QString());
        EXPECT_EQ(held->grab().toImage(), before);
    }
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
}

}  // namespace
