// A control greyed while a command runs keeps the focus but looks exactly
// as a disabled one, whatever draws it, and not as an enabled one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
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

}  // namespace
