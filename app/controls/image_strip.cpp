/*
 * Cuts a strip into masked pixmaps held by the list, which Image lends out by pointer.
 */
#include "app/controls/image_strip.h"

#include <QBitmap>

#include "app/controls/tool_images.h"

ImageStrip::ImageStrip(const QImage& strip, int cellWidth, QRgb maskColor) {
    if (cellWidth <= 0) return;
    // A remainder narrower than a cell is ignored: a strip 50 wide gives three cells of 16.
    for (int x = 0; x + cellWidth <= strip.width(); x += cellWidth) {
        QPixmap cell = QPixmap::fromImage(strip.copy(x, 0, cellWidth, strip.height()));
        cell.setMask(cell.createMaskFromColor(QColor::fromRgb(maskColor), Qt::MaskInColor));
        images_.push_back(cell);
    }
}

const QPixmap* ImageStrip::Image(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &images_[static_cast<size_t>(index)];
}

const ImageStrip& ProgramImageList() {
    static const ImageStrip list(DrawToolImageStrip(), kToolImageWidth, kToolImageMask);
    return list;
}
