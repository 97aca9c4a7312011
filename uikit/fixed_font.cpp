#include "uikit/fixed_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace uikit {

bool IsEvenlySpaced(const QFont& font) {
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(QLatin1Char(' '));
    for (char c = '!'; c <= '~'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) != advance) return false;
    return true;
}

QFont FixedPitchFont() {
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (IsEvenlySpaced(system)) return system;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(family)) continue;
        const QFont candidate(family, system.pointSize());
        if (IsEvenlySpaced(candidate)) return candidate;
    }
    return system;
}

}  // namespace uikit
