/*
 * Checks that ImageStrip cuts a bitmap into cells of a given width and makes the mask colour
 * transparent, and that the program's own strip has a distinct, visible picture at each index
 * listed in the second test.
 */
#include "app/controls/image_strip.h"

#include <gtest/gtest.h>

#include <set>

#include "app/controls/tool_images.h"

namespace {

TEST(ImageStrip, CutsCellsAndMasksTheMaskColour) {
    QImage strip(40, 15, QImage::Format_RGB32);  // two whole cells and a part
    strip.fill(0xFF00FF00);
    // Column 17 is column 1 of the second cell, so the transparent pixel is expected at (1, 3)
    // there.
    strip.setPixel(17, 3, 0xFFFF00FF);
    const ImageStrip list(strip, 16, 0xFFFF00FF);
    ASSERT_EQ(list.Count(), 2);
    for (const int outside : {-1, 2}) EXPECT_EQ(list.Image(outside), nullptr) << outside;
    const QImage second = list.Image(1)->toImage();
    EXPECT_EQ(second.size(), QSize(16, 15));
    EXPECT_EQ(qAlpha(second.pixel(1, 3)), 0);
    EXPECT_EQ(second.pixel(2, 3), 0xFF00FF00u);
}

TEST(ImageStrip, ProgramImagesHaveTheirOwnPictures) {
    const ImageStrip& list = ProgramImageList();
    ASSERT_EQ(list.Count(), kToolImageCount);
    std::set<QByteArray> pictures;
    for (const int used : {8, 12, 16, 17, 19, 20, 21, 22, 23}) {
        const QImage image = list.Image(used)->toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.size(), QSize(kToolImageWidth, kToolImageHeight)) << used;
        int visible = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0) continue;
                ++visible;
                EXPECT_NE(image.pixel(x, y), kToolImageMask) << used;
            }
        EXPECT_GT(visible, 20) << used;
        // The set drops byte-identical pictures, so a final size of nine means that no two of the
        // nine are equal.
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), 9u);
}

}  // namespace
