#include "uikit/fixed_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace uikit {

namespace {

// The face whose full-width glyphs are exactly two half-width columns.
const char kJapaneseMonospace[] = "Noto Sans Mono CJK JP";

// The size of base rounded to an even number of pixels, so that a
// half-width glyph, half the height, gets whole pixels as a full-width one
// does; and the weight of base.
QFont AtSizeOf(QFont font, const QFont& base) {
    const int pixels = QFontInfo(base).pixelSize();
    font.setPixelSize(std::max(2, (pixels + 1) / 2 * 2));
    font.setWeight(base.weight());
    return font;
}

}  // namespace

bool IsEvenlySpaced(const QFont& font) {
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(QLatin1Char(' '));
    for (char c = '!'; c <= '~'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) != advance) return false;
    return true;
}

bool KeepsHalfWidthColumns(const QFont& font) {
    if (!IsEvenlySpaced(font)) return false;
    const QFontMetrics metrics(font);
    const int half = metrics.horizontalAdvance(QLatin1Char('0'));
    return metrics.horizontalAdvance(QChar(0x3042)) == 2 * half && metrics.horizontalAdvance(QChar(0xFF71)) == half;
}

QFont FixedPitchFont(const QFont& base) {
    const QFont system = AtSizeOf(QFontDatabase::systemFont(QFontDatabase::FixedFont), base);
    QStringList families{QString::fromLatin1(kJapaneseMonospace), system.family()};
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family)) families << family;
    // Columns that line up first; without such a face, at least even ASCII
    // (some monospace faces report proportional metrics to Qt).
    for (bool (*fits)(const QFont&) : {&KeepsHalfWidthColumns, &IsEvenlySpaced}) {
        for (const QString& family : families) {
            if (!QFontDatabase::hasFamily(family)) continue;
            const QFont candidate = AtSizeOf(QFont(family), base);
            if (fits(candidate)) return candidate;
        }
    }
    return system;
}

}  // namespace uikit
