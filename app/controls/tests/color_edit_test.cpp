/*
 * Checks that a colour edit paints the background it was given, by reading a pixel back from a
 * grab of the widget.
 */
#include "app/controls/color_edit.h"

#include <gtest/gtest.h>

#include "uikit/color.h"

namespace {

QRgb Inside(CColorEdit& edit) {
    const QImage image = edit.grab().toImage();
    // Near the right edge at mid-height, away from the short text; alpha is forced to opaque so
    // that the pixel compares equal to a qRgb value.
    return image.pixel(image.width() - 4, image.height() / 2) | 0xFF000000;
}

TEST(ColorEdit, BackgroundShowsTheColourSet) {
    CColorEdit edit;
    EXPECT_EQ(edit.BkColor, 0xFFFFFFu);
    // Set before the window is shown: the first painting uses it.
    EXPECT_TRUE(edit.SetBkColor(0x9696E6));
    edit.setReadOnly(true);
    edit.setText(QStringLiteral("No settings"));
    edit.resize(160, 24);
    edit.show();
    EXPECT_EQ(edit.BkColor, 0x9696E6u);
    EXPECT_EQ(Inside(edit), qRgb(0xE6, 0x96, 0x96));  // red is the low byte
    EXPECT_TRUE(edit.SetBkColor(0x96E696));
    EXPECT_EQ(Inside(edit), qRgb(0x96, 0xE6, 0x96));
    const QColor text = edit.palette().color(QPalette::Text);
    edit.SetBkColor(0x96E696);
    EXPECT_EQ(edit.palette().color(QPalette::Text), text);
}

}  // namespace
