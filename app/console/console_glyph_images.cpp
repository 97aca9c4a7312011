#include "app/console/console_glyph_images.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr int kPhases = 64;  // a glyph's place within its pixel, as the painter keeps it

// The device's formats whose pixels are 32 bits with black as 0 in their
// colour bits.
bool Copyable(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

bool CConsoleGlyphImages::Draw(QPainter& painter, const QPointF& origin, const QGlyphRun& glyphs, const QRect& band,
                               const QBrush& fill, const QRegion& painted) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    if (!target || target->devType() != QInternal::Image) return false;
    QImage& device = *static_cast<QImage*>(target);
    // The images are pixels of the device: only where the view's pixels are
    // the device's own, and where the background hides nothing beneath.
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate || toDevice.dx() != std::floor(toDevice.dx()) ||
        toDevice.dy() != std::floor(toDevice.dy()) || !Copyable(device.format()) || fill.style() != Qt::SolidPattern ||
        fill.color().alpha() != 255)
        return false;
    const QColor background = fill.color();
    const QList<quint32> indexes = glyphs.glyphIndexes();
    const QList<QPointF> positions = glyphs.positions();
    if (indexes.isEmpty()) return true;
    const Drawn now{glyphs.rawFont(), painter.pen().color().rgba(), background.rgba(), device.format(),
                    band.height(), positions.front().y()};
    if (!(now == drawn_) || images_.size() >= kKept) {
        images_.clear();
        drawn_ = now;
    }
    if (row_.size() != band.size() || row_.format() != device.format()) row_ = QImage(band.size(), device.format());
    row_.fill(background);
    const int bytes = row_.depth() / 8;
    uchar* const rowBits = row_.bits();  // once: each access to a line would check it is not shared
    const qsizetype rowLine = row_.bytesPerLine();
    QList<quint32> overIndexes;
    QList<QPointF> overPositions;
    int reached = INT_MIN;  // the column the glyphs so far reached
    int copiedFrom = INT_MAX, copiedTo = INT_MIN;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const qint64 fixed = std::llround((origin.x() + positions[i].x()) * kPhases);
        const int phase = static_cast<int>(fixed & (kPhases - 1));
        const Image* image = ImageOf(painter, device, indexes[i], phase, band, painted);
        if (!image) return false;
        if (image->Pixels.isNull()) continue;
        const int pixel = static_cast<int>((fixed - phase) / kPhases);  // the one the origin falls in
        const int from = pixel + image->From - band.left();
        const int to = from + image->Pixels.width();
        // Over the pixels of a glyph before it, the painter blends it.
        if (from < reached) {
            overIndexes.append(indexes[i]);
            overPositions.append(positions[i]);
        } else {
            const int left = std::max(from, 0), right = std::min(to, row_.width());
            const uchar* pixels = image->Pixels.constBits() + (left - from) * bytes;
            const qsizetype line = image->Pixels.bytesPerLine();
            for (int y = 0; left < right && y < band.height(); ++y)
                std::memcpy(rowBits + y * rowLine + left * bytes, pixels + y * line,
                            static_cast<size_t>(right - left) * bytes);
            copiedFrom = std::min(copiedFrom, left);
            copiedTo = std::max(copiedTo, right);
        }
        reached = std::max(reached, to);
    }
    if (copiedFrom < copiedTo) {
        const QPainter::CompositionMode mode = painter.compositionMode();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(band.left() + copiedFrom, band.top()), row_,
                          QRect(copiedFrom, 0, copiedTo - copiedFrom, row_.height()));
        painter.setCompositionMode(mode);
    }
    if (!overIndexes.isEmpty()) {
        QGlyphRun over;
        over.setRawFont(glyphs.rawFont());
        over.setGlyphIndexes(overIndexes);
        over.setPositions(overPositions);
        painter.drawGlyphRun(origin, over);
    }
    return true;
}

const CConsoleGlyphImages::Image* CConsoleGlyphImages::ImageOf(QPainter& painter, QImage& device, quint32 glyph,
                                                               int phase, const QRect& band, const QRegion& painted) {
    const quint64 key = static_cast<quint64>(glyph) * kPhases + static_cast<quint64>(phase);
    const auto found = images_.constFind(key);
    if (found != images_.constEnd()) return &*found;
    // Drawn alone, with room on either side for a glyph wider than its cell,
    // where the paint covers all the band: none of the pixels stays so.
    const int room = 2 * band.height();
    const QRect onDevice = painter.deviceTransform().mapRect(band);
    if (band.width() < 3 * room || !device.rect().contains(onDevice) || !QRegion(band).subtracted(painted).isEmpty())
        return nullptr;
    QGlyphRun alone;
    alone.setRawFont(drawn_.Face);
    alone.setGlyphIndexes({glyph});
    alone.setPositions({QPointF(room + phase / static_cast<qreal>(kPhases), drawn_.Baseline)});
    const QPoint at(band.left(), band.top());
    const QPen pen = painter.pen();
    // White on black, every pixel it covers at all shows.
    painter.fillRect(band, Qt::black);
    painter.setPen(Qt::white);
    painter.drawGlyphRun(at, alone);
    const auto [from, to] = ColumnsOtherThan(device, onDevice, 0);
    painter.setPen(pen);
    painter.fillRect(band, QColor::fromRgba(drawn_.Background));
    Image image;
    if (from <= to) {
        if (from == 0 || to == band.width() - 1) return nullptr;  // it may reach further
        painter.drawGlyphRun(at, alone);
        image.From = from - room;
        image.Pixels = device.copy(QRect(onDevice.left() + from, onDevice.top(), to - from + 1, onDevice.height()));
        painter.fillRect(band, QColor::fromRgba(drawn_.Background));
    }
    return &*images_.insert(key, image);
}

std::pair<int, int> CConsoleGlyphImages::ColumnsOtherThan(const QImage& device, const QRect& band, QRgb colour) {
    int from = INT_MAX, to = INT_MIN;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(device.constScanLine(y)) + band.left();
        for (int x = 0; x < band.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == colour) continue;
            from = std::min(from, x);
            to = std::max(to, x);
        }
    }
    return {from, to};
}
