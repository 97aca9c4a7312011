/*
 * Works out a row's width and glyphs by adding up characters measured one at a time, and refuses a
 * row when the trials do not bear that out. Reset takes the digit 0 as the yardstick and tries the
 * printable ASCII pairs; Width and Glyphs then go through Measured, which fills characters_ as
 * units first turn up. Measure and Among make the trials by laying a unit out among zeros.
 */
#include "app/console/console_row_glyphs.h"

#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QTextLayout>
#include <vector>

#include "app/console/console_row_layouts.h"
#include "app/console/console_text.h"

namespace {

struct Placed {
    quint32 Glyph;
    QPointF At;
    bool operator==(const Placed&) const = default;
};

// The glyphs of a face that a layout draws and where, over all its runs;
// none when a run is of another face, unless those are let be.
std::optional<std::vector<Placed>> GlyphsOf(const QTextLayout& layout, const QRawFont& face,
                                            bool otherFaces = false) {
    std::vector<Placed> placed;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.rawFont() != face) {
            if (otherFaces) continue;
            return std::nullopt;
        }
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) placed.push_back({glyphs[i], at[i]});
    }
    return placed;
}

}  // namespace

void CConsoleRowGlyphs::Reset(const QFont& font, const QPaintDevice* device) {
    if (device == device_ && font == font_) return;
    font_ = font;
    device_ = device;
    // Cleared before the checks, so each early return below leaves an invalid face_, at which
    // Measured refuses every row, even an empty one.
    face_ = QRawFont();
    characters_.fill({});
    const QFontMetricsF metrics(font, device);
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char16_t u = 0x20; u < 0x7F; ++u)
        if (metrics.horizontalAdvance(QChar(u)) != zero) return;
    const auto layout = CConsoleRowLayouts::LayOut(QStringLiteral("0"), font, device);
    const QList<QGlyphRun> runs = layout->glyphRuns();
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != 1 || runs.front().positions().front().x() != 0)
        return;
    face_ = runs.front().rawFont();
    ascent_ = runs.front().positions().front().y();
    zero_ = {CConsoleRowLayouts::XOf(*layout, 1), runs.front().glyphIndexes().front()};
    // Every pair of printable ASCII characters, a row for each first one.
    for (char16_t first = 0x20; first < 0x7F; ++first) {
        // With 95 printable characters this is a row of 190 units: for A it runs A, space, A, !, A
        // and so on, which also tries each second character in front of the first.
        std::u16string pairs;
        for (char16_t second = 0x20; second < 0x7F; ++second) pairs += {first, second};
        if (!DrawnAlike(pairs)) {
            face_ = QRawFont();
            return;
        }
    }
}

std::optional<double> CConsoleRowGlyphs::Width(const std::u16string& row) {
    double width = 0;
    if (!Measured(row, true, &width)) return std::nullopt;
    return width;
}

std::optional<QGlyphRun> CConsoleRowGlyphs::Glyphs(const std::u16string& row) {
    if (!Measured(row, false, nullptr)) return std::nullopt;
    QList<quint32> glyphs;
    QList<QPointF> at;
    double x = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        const Drawn& drawn = characters_[row[i] - kFirst].Between;
        if (drawn.Glyph != kHidden) {
            glyphs.append(drawn.Glyph);
            at.append(QPointF(x, ascent_));
        }
        x += drawn.Advance;
    }
    QGlyphRun run;
    run.setRawFont(face_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(at);
    return run;
}

// The width may hold a partial sum when this returns false, so callers use it only on success. The
// range check on each unit also guards the index into characters_, here and in Glyphs. With a
// valid face an empty row passes, with width 0.
bool CConsoleRowGlyphs::Measured(const std::u16string& row, bool foreign, double* width) {
    if (!face_.isValid()) return false;
    bool afterForeign = false;
    for (const char16_t unit : row) {
        if (unit < kFirst || unit >= kEnd) return false;
        Character& character = characters_[unit - kFirst];
        if (character.Is == Character::Kind::Unmeasured) character = Measure(unit);
        if (character.Is == Character::Kind::Other) return false;
        if (width) *width += character.Between.Advance;
        // Two of other faces side by side are shaped together.
        const bool isForeign = character.Is == Character::Kind::Foreign;
        if (isForeign && (!foreign || afterForeign)) return false;
        afterForeign = isForeign;
    }
    return row.empty() || characters_[row.back() - kFirst].MayEnd;
}

// Tries the unit in four settings: before a 0, between two, after one and alone. The first two
// must agree or the unit is Other, which sends each row holding it to its layout; a mismatch in
// the last two, or no result there, only clears MayEnd.
CConsoleRowGlyphs::Character CConsoleRowGlyphs::Measure(char16_t unit) const {
    // A row's first character as any other; its last as it stands alone.
    const std::optional<Drawn> first = Among(unit, 0, 1);
    const std::optional<Drawn> between = Among(unit, 1, 1);
    if (!first || !between || *first != *between) return {Character::Kind::Other, {}, false};
    const std::optional<Drawn> last = Among(unit, 1, 0);
    const std::optional<Drawn> alone = Among(unit, 0, 0);
    return {between->Foreign ? Character::Kind::Foreign : Character::Kind::Own, *between,
            last == between && alone == between};
}

std::optional<CConsoleRowGlyphs::Drawn> CConsoleRowGlyphs::Among(char16_t unit, int before, int after) const {
    // As the row shows it: a carriage return as U+FFFD.
    const QString text = QString(before, QLatin1Char('0')) + ConsoleShownText(&unit, 1) + QString(after, QLatin1Char('0'));
    const auto layout = CConsoleRowLayouts::LayOut(text, font_, device_);
    const std::optional<std::vector<Placed>> own = GlyphsOf(*layout, face_);
    // When a run is of another face, own is empty and only the glyphs of face_ are gathered; the
    // comparison below then tells whether the foreign character left the zeros in place.
    const std::optional<std::vector<Placed>> placed = own ? own : GlyphsOf(*layout, face_, true);
    const double x = before * zero_.Advance;
    Drawn drawn{CConsoleRowLayouts::XOf(*layout, before + 1) - x, kHidden, !own};
    // One glyph more than the zeros means the unit draws one itself. Any other count leaves it
    // kHidden, and the comparison below then passes only if the zeros alone were drawn.
    if (own && placed->size() == static_cast<size_t>(before + after + 1)) drawn.Glyph = (*placed)[before].Glyph;
    // Each glyph where the characters side by side put it.
    std::vector<Placed> expected;
    for (int i = 0; i < before; ++i) expected.push_back({zero_.Glyph, QPointF(i * zero_.Advance, ascent_)});
    if (drawn.Glyph != kHidden) expected.push_back({drawn.Glyph, QPointF(x, ascent_)});
    for (int i = 0; i < after; ++i)
        expected.push_back({zero_.Glyph, QPointF(x + drawn.Advance + i * zero_.Advance, ascent_)});
    // With advances of 8 and one 0 on each side, the unit belongs at 8, the second 0 at 16 and the
    // end at 24.
    const double width = x + drawn.Advance + after * zero_.Advance;
    if (*placed != expected || CConsoleRowLayouts::XOf(*layout, static_cast<int>(text.size())) != width)
        return std::nullopt;
    return drawn;
}

// Compares the added-up row with a real layout of it, glyph by glyph and then by its end. Glyphs
// and Width measure the characters on the way, so the trials in Reset also fill the ASCII part of
// the table.
bool CConsoleRowGlyphs::DrawnAlike(const std::u16string& row) {
    const std::optional<QGlyphRun> glyphs = Glyphs(row);
    const std::optional<double> width = Width(row);
    if (!glyphs || !width) return false;
    const auto layout = CConsoleRowLayouts::LayOut(ConsoleUnitsText(row), font_, device_);
    const std::optional<std::vector<Placed>> placed = GlyphsOf(*layout, face_);
    if (!placed || placed->size() != static_cast<size_t>(glyphs->glyphIndexes().size())) return false;
    for (size_t i = 0; i < placed->size(); ++i)
        if ((*placed)[i] != Placed{glyphs->glyphIndexes()[i], glyphs->positions()[i]}) return false;
    return CConsoleRowLayouts::XOf(*layout, static_cast<int>(row.size())) == *width;
}
