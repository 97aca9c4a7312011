/*
 * Checks how CImageButton paints itself and what a click does to its Checked value. The fixture
 * shows a 40 by 30 button whose picture is a solid blue cell, and the painting tests grab the
 * widget into an image and compare pixels, so blue marks where the picture landed. They set public
 * fields such as Checked and ImageIndex directly, and the next grab renders the button with them.
 * The two click tests at the end use a button without parent or picture.
 */
#include "app/controls/image_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "app/controls/image_strip.h"
#include "uikit/color.h"

namespace {

constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr QRgb kBlue = 0xFF0000FF;

// Cell 0 solid blue, cell 1 nothing but mask.
ImageStrip TestStrip() {
    QImage strip(32, 15, QImage::Format_RGB32);
    strip.fill(kMagenta);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x) strip.setPixel(x, y, kBlue);
    return ImageStrip(strip, 16, kMagenta);
}

QRgb Bgr(uint32_t bgr) { return uikit::ColorFromBgr(bgr).rgb(); }

class ImageButtonTest : public ::testing::Test {
protected:
    ImageButtonTest() {
        window_.resize(120, 80);
        button_ = new CImageButton(&window_);
        button_->ImageList = &strip_;
        button_->setGeometry(10, 10, 40, 30);
        window_.show();
    }
    // grab() renders the button afresh, so a field set just before needs no update() call. The OR
    // forces the alpha byte to opaque, which lets the result be compared with the opaque colour
    // constants.
    QRgb Pixel(int x, int y) { return button_->grab().toImage().pixel(x, y) | 0xFF000000; }

    // Members are destroyed in reverse order: window_ goes first and deletes the button as its
    // child, and only then the strip the button points to.
    ImageStrip strip_ = TestStrip();
    QWidget window_;
    CImageButton* button_;
};

TEST_F(ImageButtonTest, RaisedAndPressedFrames) {
    const struct {
        const char* name;
        int32_t checked;
        bool down;
        QRgb outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    } cases[] = {
        {"up", 0, false, Bgr(0xFFFFFF), Bgr(0x000000), Bgr(0xFFFFFF), Bgr(0xCCCC99)},
        // A push button whose owner sets Checked is drawn pressed.
        {"checked by the owner", 1, false, Bgr(0x000000), Bgr(0x000000), Bgr(0xCCCC99), Bgr(0xCCCC99)},
        {"held down", 0, true, Bgr(0x000000), Bgr(0x000000), Bgr(0xCCCC99), Bgr(0xCCCC99)},
    };
    for (const auto& c : cases) {
        button_->Checked = c.checked;
        button_->setDown(c.down);
        // The button is 40 by 30, so column 39 and row 29 are its outer edge, and (1, 1) and (38,
        // 28) lie one pixel further in.
        EXPECT_EQ(Pixel(0, 0), c.outerTopLeft) << c.name;
        EXPECT_EQ(Pixel(0, 15), c.outerTopLeft) << c.name;
        EXPECT_EQ(Pixel(39, 29), c.outerBottomRight) << c.name;
        EXPECT_EQ(Pixel(20, 29), c.outerBottomRight) << c.name;
        // The top-right and bottom-left corners belong to the bottom and right edges.
        EXPECT_EQ(Pixel(39, 0), c.outerBottomRight) << c.name;
        EXPECT_EQ(Pixel(0, 29), c.outerBottomRight) << c.name;
        EXPECT_EQ(Pixel(1, 1), c.innerTopLeft) << c.name;
        EXPECT_EQ(Pixel(38, 28), c.innerBottomRight) << c.name;
    }
}

TEST_F(ImageButtonTest, ImageIsCentredWhereItFits) {
    const struct {
        const char* name;
        int width, height;
        int left, top;
    } cases[] = {
        {"fits", 40, 30, 12, 7},     // (40 - 16) / 2, (30 - 15) / 2
        {"too wide", 10, 30, 0, 7},  // from the left edge, still centred vertically
        {"too low", 40, 12, 12, 0},
    };
    for (const auto& c : cases) {
        button_->resize(c.width, c.height);
        const QImage image = button_->grab().toImage();
        // The blue pixels fill the image's place, less the two-pixel frame.
        QRect blue;
        // Uniting with an empty rectangle gives the other one, so blue grows from nothing into the
        // bounding box of the blue pixels.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) | 0xFF000000) == kBlue) blue |= QRect(x, y, 1, 1);
        // For "too wide" the picture at 0, 7 is cut by the inner area from 2, 2 of 6 by 26,
        // leaving columns 2 to 7 and rows 7 to 21. For "too low" rows 2 to 9 remain.
        const QRect expected =
            QRect(c.left, c.top, 16, 15) & QRect(2, 2, c.width - 4, c.height - 4);
        EXPECT_EQ(blue, expected) << c.name;
    }
}

TEST_F(ImageButtonTest, MissingImagesLeaveTheRestDrawn) {
    for (const int index : {1, 2, -1}) {  // fully masked, past the end, negative
        button_->ImageIndex = index;
        // The point (20, 15) lies inside the picture's place, columns 12 to 27 and rows 7 to 21,
        // so blue there would mean that cell 0 was drawn instead.
        EXPECT_NE(Pixel(20, 15), kBlue) << index;
        EXPECT_EQ(Pixel(0, 0), Bgr(0xFFFFFF)) << index;
    }
    button_->ImageList = nullptr;
    EXPECT_EQ(Pixel(39, 29), Bgr(0x000000));
}

TEST_F(ImageButtonTest, CaptionSitsCentredAtTheBottom) {
    // Without a picture the two grabs differ by the caption alone, so the differing pixels are its
    // ink.
    button_->ImageList = nullptr;
    button_->resize(60, 40);
    const QImage blank = button_->grab().toImage();
    button_->setText(QStringLiteral("Go"));
    const QImage captioned = button_->grab().toImage();
    QRect ink;
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x)
            if (captioned.pixel(x, y) != blank.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.top(), 40 / 2);
    EXPECT_LE(ink.bottom(), 40 - 2);
    // The middle of a 60 pixel width is 30. Glyphs rarely fill their advance evenly, hence the
    // tolerance: ink from 22 to 37 gives 29 and passes.
    EXPECT_LE(std::abs((ink.left() + ink.right()) / 2 - 30), 3);
}

TEST_F(ImageButtonTest, DisabledLookSetsTheTopBitOfEveryChannel) {
    // Setting the top bit turns 0x00 into 0x80 and leaves 0x99, 0xCC and 0xFF as they are, which
    // gives the four colours expected below.
    button_->setEnabled(false);
    EXPECT_EQ(Pixel(39, 29), Bgr(0x808080));   // black becomes grey
    EXPECT_EQ(Pixel(0, 0), Bgr(0xFFFFFF));     // white stays white
    EXPECT_EQ(Pixel(38, 28), Bgr(0xCCCC99));   // the shade already has the top bits
    EXPECT_EQ(Pixel(20, 15), 0xFF8080FFu);     // the blue image washed out
}

TEST_F(ImageButtonTest, FocusRectangleFollowsTheFocus) {
    // A widget reports hasFocus() only in the active window, so the window is activated first.
    QApplication::setActiveWindow(&window_);
    button_->clearFocus();
    const QImage unfocused = button_->grab().toImage();
    EXPECT_EQ(button_->FocusShown, 0);
    button_->setFocus();
    ASSERT_TRUE(button_->hasFocus());
    const QImage focused = button_->grab().toImage();
    EXPECT_EQ(button_->FocusShown, 0x10);
    EXPECT_EQ(focused.pixel(2, 2) | 0xFF000000, Bgr(0x000000));
    EXPECT_NE(focused, unfocused);
    // A second painting with the focus unchanged looks the same.
    EXPECT_EQ(button_->grab().toImage(), focused);
    button_->clearFocus();
    EXPECT_EQ(button_->grab().toImage(), unfocused);
    EXPECT_EQ(button_->FocusShown, 0);
}

TEST(ImageButtonKinds, ToggleFlipsBeforeTheOwnerSeesTheClick) {
    for (const int32_t kind : {CImageButton::kPush, CImageButton::kToggle}) {
        CImageButton button(nullptr, kind);
        std::vector<int32_t> seenByOwner;
        // The handler reads Checked while the signal is being sent, so 1 then 0 shows that the
        // flip came before the signal.
        QObject::connect(&button, &QPushButton::clicked, [&] { seenByOwner.push_back(button.Checked); });
        button.click();
        button.click();
        const std::vector<int32_t> expected =
            kind == CImageButton::kToggle ? std::vector<int32_t>{1, 0} : std::vector<int32_t>{0, 0};
        EXPECT_EQ(seenByOwner, expected) << kind;
    }
}

TEST(ImageButtonKinds, ToggleLeavesOtherValuesAlone) {
    CImageButton button(nullptr, CImageButton::kToggle);
    // A flip written as a logical not would turn 5 into 0, and one written as 1 minus the value
    // would give -4.
    button.Checked = 5;
    button.click();
    EXPECT_EQ(button.Checked, 5);
}

}  // namespace
