/*
 * Draws the tool button pictures into one wide bitmap. DrawToolImageStrip moves the origin to each
 * cell in turn and runs the function PainterFor picks for it, so the painters work in cell
 * coordinates, 0 to 15 across and 0 to 14 down. They change pen and brush freely, because the
 * state is saved and restored around each call. Pixels they leave alone keep the mask colour.
 */
#include "app/controls/tool_images.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(0x20, 0x20, 0x20);

void Page(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(Qt::white);
    // With a one-pixel pen the outline reaches one past the given size, so the page covers columns
    // 3 to 12 and rows 1 to 13.
    p.drawRect(3, 1, 9, 12);
    for (int y = 4; y <= 10; y += 2) p.drawLine(5, y, 10, y);
}

void Arrow(QPainter& p, QPoint from, QPoint to, const QColor& colour) {
    p.setPen(QPen(colour, 2));
    p.drawLine(from, to);
    // The head's strokes run back against the direction of travel. For the level arrow from (8, 7)
    // to (14, 7), dx is -3 and dy 0, so they end at (11, 4) and (11, 10).
    const int dx = to.x() > from.x() ? -3 : (to.x() < from.x() ? 3 : 0);
    const int dy = to.y() > from.y() ? -3 : (to.y() < from.y() ? 3 : 0);
    p.drawLine(to, to + QPoint(dx, dy != 0 ? dy : -3));
    p.drawLine(to, to + QPoint(dx != 0 ? dx : -3, dy != 0 ? dy : 3));
}

void CancelReceive(QPainter& p) {
    p.setPen(QColor(0x90, 0x10, 0x10));
    p.setBrush(QColor(0xE0, 0x30, 0x30));
    p.drawEllipse(1, 0, 13, 13);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(5, 4, 10, 9);
    p.drawLine(10, 4, 5, 9);
}

void About(QPainter& p) {
    p.setPen(QColor(0x10, 0x30, 0x90));
    p.setBrush(QColor(0x30, 0x60, 0xD0));
    p.drawEllipse(1, 0, 13, 13);
    p.fillRect(7, 3, 2, 2, Qt::white);
    p.fillRect(7, 6, 2, 5, Qt::white);
}

void TextLoad(QPainter& p) {
    Page(p);
    Arrow(p, QPoint(15, 11), QPoint(8, 11), QColor(0x10, 0x90, 0x20));
}

void Exit(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(QColor(0xA0, 0x70, 0x40));
    p.drawRect(2, 1, 7, 12);
    p.fillRect(7, 7, 1, 1, Qt::yellow);
    Arrow(p, QPoint(8, 7), QPoint(14, 7), QColor(0xC0, 0x20, 0x20));
}

void TextSave(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(QColor(0x30, 0x40, 0x90));
    p.drawRect(1, 1, 13, 12);
    p.fillRect(4, 2, 8, 5, Qt::white);
    p.fillRect(5, 9, 6, 4, QColor(0xB0, 0xB0, 0xB0));
}

void SelectCamera(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawRect(1, 4, 13, 8);
    p.drawRect(4, 2, 4, 2);
    p.setBrush(QColor(0x60, 0xA0, 0xE0));
    p.drawEllipse(5, 5, 6, 6);
}

// A plug (left, with two pins) and its socket (right), gap pixels apart.
void Plug(QPainter& p, int gap, const QColor& colour) {
    // A gap of 0 puts the plug at 4 and the socket at 10, where the pins in columns 8 and 9 touch
    // it. A gap of 4 gives 2 and 12, leaving columns 8 to 11 empty; the right cable then has width
    // 0 and is not drawn.
    const int plug = 4 - gap / 2;  // left edge of the plug's body
    const int socket = plug + 6 + gap;
    p.fillRect(0, 7, plug, 1, kInk);
    p.fillRect(socket + 4, 7, 16 - socket - 4, 1, kInk);
    p.setPen(kInk);
    p.setBrush(colour);
    p.drawRect(plug, 3, 3, 8);
    p.drawRect(socket, 3, 3, 8);
    p.fillRect(plug + 4, 5, 2, 1, kInk);
    p.fillRect(plug + 4, 9, 2, 1, kInk);
}

void Connect(QPainter& p) { Plug(p, 0, QColor(0x30, 0xB0, 0x40)); }
void Disconnect(QPainter& p) { Plug(p, 4, QColor(0xD0, 0x40, 0x30)); }

void CommSettings(QPainter& p) {
    QPainterPath connector;
    connector.moveTo(1, 3);
    connector.lineTo(14, 3);
    connector.lineTo(12, 11);
    connector.lineTo(3, 11);
    connector.closeSubpath();
    p.setPen(kInk);
    p.setBrush(QColor(0x70, 0x90, 0xB0));
    p.drawPath(connector);
    // Five pins above and four below, set off by one pixel.
    for (int x = 3; x <= 11; x += 2) p.fillRect(x, 5, 1, 1, kInk);
    for (int x = 4; x <= 10; x += 2) p.fillRect(x, 8, 1, 1, kInk);
}

using Painter = void (*)(QPainter&);

Painter PainterFor(int index) {
    switch (index) {
        case kImageCancelReceive: return CancelReceive;
        case kImageAbout: return About;
        case kImageTextLoad: return TextLoad;
        case kImageExit: return Exit;
        case kImageTextSave: return TextSave;
        case kImageSelectCamera: return SelectCamera;
        case kImageConnect: return Connect;
        case kImageDisconnect: return Disconnect;
        case kImageCommSettings: return CommSettings;
        default: return Page;
    }
}

}  // namespace

QImage DrawToolImageStrip() {
    QImage strip(kToolImageWidth * kToolImageCount, kToolImageHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come before any painting.
    strip.fill(kToolImageMask);
    QPainter p(&strip);
    for (int i = 0; i < kToolImageCount; ++i) {
        p.save();
        p.translate(i * kToolImageWidth, 0);
        // Set after the translation, the clip is in cell coordinates. It stops thick strokes, such
        // as the arrow starting at column 15 in TextLoad, from running into the next cell.
        p.setClipRect(0, 0, kToolImageWidth, kToolImageHeight);
        PainterFor(i)(p);
        p.restore();
    }
    return strip;
}
