#include "app/console/console_glyph_images.h"

#include <QPaintEngine>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr int kPhases = CConsoleGlyphPhases::kPhases;

// The device's formats whose pixels are 32 bits with black as 0 in their
// colour bits.
bool Copyable(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The columns of an image, from the left, where any pixel differs from a
// colour; empty when none does.
std::pair<int, int> ColumnsOtherThan(const QImage& image, QRgb colour) {
    int from = INT_MAX, to = INT_MIN;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == colour) continue;
            from = std::min(from, x);
            to = std::max(to, x);
        }
    }
    return {from, to};
}

}  // namespace

bool CConsoleGlyphImages::Draw(QPainter& painter, const QPointF& origin, const QGlyphRun& glyphs, const QRect& band,
                               const QBrush& fill) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    if (!target || target->devType() != QInternal::Image) return false;
    const QImage& device = *static_cast<QImage*>(target);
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
    const Drawn now{glyphs.rawFont(),   painter.pen().color().rgba(), background.rgba(),       device.format(),
                    painter.renderHints(), band.height(),              positions.front().y()};
    if (!(now == drawn_)) {
        images_.Clear();
        drawn_ = now;
        phases_.Measure(now.Face, now.Format, now.Hints, now.Baseline);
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
        const Image* image = ImageOf(indexes[i], phase);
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

const CConsoleGlyphImages::Image* CConsoleGlyphImages::ImageOf(quint32 glyph, int phase) {
    // Every phase the face draws as one place shares its image.
    const quint64 key = static_cast<quint64>(glyph) * kPhases + static_cast<quint64>(phases_.Of(phase));
    if (const Image* kept = images_.Find(key)) return kept;
    std::optional<Image> image = DrawnAlone(glyph, phase);
    if (!image) return nullptr;
    return &images_.Keep(key, std::move(*image));
}

std::optional<CConsoleGlyphImages::Image> CConsoleGlyphImages::DrawnAlone(quint32 glyph, int phase) const {
    // In an image of its own with room on either side for a glyph wider
    // than its cell, on the device's format and as its painter draws.
    const int room = 2 * drawn_.Height;
    QImage alone(2 * room + drawn_.Height, drawn_.Height, drawn_.Format);
    QGlyphRun run;
    run.setRawFont(drawn_.Face);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(room + phase / static_cast<qreal>(kPhases), drawn_.Baseline)});
    const auto draw = [&](QColor background, QColor pen) {
        alone.fill(background);
        ConsoleDrawGlyphs(alone, drawn_.Hints, pen, QPointF(0, 0), run);
    };
    // White on black, every pixel it covers at all shows.
    draw(Qt::black, Qt::white);
    const auto [from, to] = ColumnsOtherThan(alone, 0);
    Image image;
    if (from > to) return image;
    if (from == 0 || to == alone.width() - 1) return std::nullopt;  // it may reach further
    draw(QColor::fromRgba(drawn_.Background), QColor::fromRgba(drawn_.Pen));
    image.From = from - room;
    image.Pixels = alone.copy(QRect(from, 0, to - from + 1, alone.height()));
    return image;
}
