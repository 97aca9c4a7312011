/*
 * Adds up a row's width from advances measured through real layouts and cached by code unit. Reset
 * empties the cache and sets face_ when printable ASCII advances evenly; while face_ is invalid,
 * Of returns none and the caller needs a layout. Otherwise Of calls Measure for units not met
 * before.
 */
#include "app/controls/console_row_widths.h"

#include <QFontMetricsF>
#include <QGlyphRun>

#include "app/controls/console_row_layouts.h"

void CConsoleRowWidths::Reset(const QFont& font, const QPaintDevice* device) {
    font_ = font;
    device_ = device;
    advances_.fill({});
    // Cleared before the early return below, so a proportional font does not keep the previous
    // font's face.
    face_ = QRawFont();
    const QFontMetricsF metrics(font, device);
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char16_t u = 0x20; u < 0x7F; ++u)
        if (metrics.horizontalAdvance(QChar(u)) != zero) return;
    const QList<QGlyphRun> runs = CConsoleRowLayouts::LayOut(QStringLiteral("0"), font, device)->glyphRuns();
    if (runs.size() == 1) face_ = runs.front().rawFont();
}

double CConsoleRowWidths::Width(const QString& text) const {
    return CConsoleRowLayouts::XOf(*CConsoleRowLayouts::LayOut(text, font_, device_), static_cast<int>(text.size()));
}

CConsoleRowWidths::Advance CConsoleRowWidths::Measure(char16_t unit) const {
    const QString alone{QChar(unit)};
    const QList<QGlyphRun> runs = CConsoleRowLayouts::LayOut(alone, font_, device_)->glyphRuns();
    if (runs.size() != 1 || runs.front().rawFont() != face_ || runs.front().glyphIndexes().size() != 1)
        return {kOtherFace, kOtherFace};
    // Measured among digits, which advance alike anywhere.
    const QString zero(QLatin1Char('0'));
    // The difference isolates the unit: if "0a0" is 24 wide and "00" is 16, the advance is 8.
    const double between = Width(zero + alone + zero) - Width(zero + zero);
    const double last = Width(zero + alone) - Width(zero);
    if (Width(alone + zero) - Width(zero) != between || Width(alone) != last) return {kOtherFace, kOtherFace};
    return {between, last};
}

std::optional<double> CConsoleRowWidths::Of(const std::u16string& row) {
    if (!face_.isValid()) return std::nullopt;
    double width = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i] < kFirst || row[i] >= kEnd) return std::nullopt;
        Advance& advance = advances_[row[i] - kFirst];
        if (advance.Between == kUnmeasured) advance = Measure(row[i]);
        if (advance.Between == kOtherFace) return std::nullopt;
        // A row of three units adds Between twice and Last once; an empty row is 0 wide.
        width += i + 1 < row.size() ? advance.Between : advance.Last;
    }
    return width;
}
