/*
 * Paints the same vector picture at three sizes and collects them in one icon.
 */
#include "app/controls/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A camera seen from the front, with the line it scans across the lens.
QPixmap IconPicture(int size) {
    QPixmap picture(size, size);
    // A new pixmap's content is undefined, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1C, 0x3A, 0x6E));
    p.drawRoundedRect(QRectF(1, 5, 30, 22), 4, 4);
    p.setBrush(QColor(0xD8, 0xE4, 0xF0));
    p.drawEllipse(QPointF(16, 16), 8, 8);
    p.setBrush(QColor(0x20, 0x20, 0x28));
    p.drawEllipse(QPointF(16, 16), 5, 5);
    p.setPen(QPen(QColor(0xFF, 0x40, 0x30), 2));
    p.drawLine(QPointF(2, 16), QPointF(30, 16));
    return picture;
}

}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addPixmap(IconPicture(size));
    return icon;
}
