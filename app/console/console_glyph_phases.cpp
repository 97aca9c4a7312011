#include "app/console/console_glyph_phases.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <cmath>

namespace {

// Glyphs with edges at many places across their cells: together their
// pixels change wherever the painter draws a glyph otherwise.
const char16_t kTried[] = u"@WM#%&08gmwQ";

}  // namespace

void ConsoleDrawGlyphs(QImage& image, QPainter::RenderHints hints, const QColor& pen, const QPointF& origin,
                       const QGlyphRun& glyphs) {
    QPainter painter(&image);
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(hints);
    painter.setPen(pen);
    painter.drawGlyphRun(origin, glyphs);
}

std::array<std::uint8_t, CConsoleGlyphPhases::kPhases> CConsoleGlyphPhases::Apart() {
    std::array<std::uint8_t, kPhases> of{};
    for (int phase = 0; phase < kPhases; ++phase) of[static_cast<size_t>(phase)] = static_cast<std::uint8_t>(phase);
    return of;
}

void CConsoleGlyphPhases::Measure(const QRawFont& face, QImage::Format format, QPainter::RenderHints hints,
                                  qreal baseline) {
    const Measured now{face, format, hints, baseline};
    if (now == measured_) return;
    measured_ = now;
    of_ = Apart();
    QList<quint32> glyphs;
    for (const quint32 glyph : face.glyphIndexesForString(QString::fromUtf16(kTried)))
        if (glyph != 0) glyphs.append(glyph);
    if (glyphs.isEmpty()) return;
    // Each glyph in a cell of its own, wide enough for any overhang, at the
    // same place within its pixel; white on black, so that every pixel it
    // covers at all shows.
    const int height = static_cast<int>(std::ceil(face.ascent() + face.descent())) + 2;
    const int cell = 3 * height;
    QList<QPointF> at;
    for (qsizetype i = 0; i < glyphs.size(); ++i) at.append(QPointF(cell * i + height, baseline));
    QImage image(cell * static_cast<int>(glyphs.size()), height + static_cast<int>(std::ceil(baseline)), format);
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes(glyphs);
    run.setPositions(at);
    QImage before;
    int place = -1;
    for (int phase = 0; phase < kPhases; ++phase) {
        image.fill(Qt::black);
        ConsoleDrawGlyphs(image, hints, Qt::white, QPointF(phase / static_cast<qreal>(kPhases), 0), run);
        if (image != before) {
            ++place;
            before = image;
        }
        of_[static_cast<size_t>(phase)] = static_cast<std::uint8_t>(place);
    }
}
