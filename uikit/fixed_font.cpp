#include "uikit/fixed_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

#include "uikit/face_choice.h"

namespace uikit {

namespace {

// The size of base rounded to an even number of pixels, so that a
// half-width glyph, half the height, gets whole pixels as a full-width one
// does; and the weight of base.
QFont AtSizeOf(QFont font, const QFont& base) {
    const int pixels = QFontInfo(base).pixelSize();
    font.setPixelSize(std::max(2, (pixels + 1) / 2 * 2));
    font.setWeight(base.weight());
    return font;
}

FaceAdvances Measure(const QFont& font) {
    const QFontMetrics metrics(font);
    return {IsEvenlySpaced(font), metrics.horizontalAdvance(QLatin1Char('0')),
            metrics.horizontalAdvance(QChar(0x3042)), metrics.horizontalAdvance(QChar(0xFF71))};
}

}  // namespace

bool IsEvenlySpaced(const QFont& font) {
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(QLatin1Char(' '));
    for (char c = '!'; c <= '~'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) != advance) return false;
    return true;
}

QFont FixedPitchFont(const QFont& base) {
    const QFont system = AtSizeOf(QFontDatabase::systemFont(QFontDatabase::FixedFont), base);
    InstalledFaces faces;
    faces.systemFixed = system.family().toStdString();
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family)) faces.fixedPitch.push_back(family.toStdString());
    faces.has = [](const std::string& family) { return QFontDatabase::hasFamily(QString::fromStdString(family)); };
    faces.measure = [&base](const std::string& family) {
        return Measure(AtSizeOf(QFont(QString::fromStdString(family)), base));
    };
    const std::optional<std::string> chosen = ChooseFixedFace(faces);
    return chosen ? AtSizeOf(QFont(QString::fromStdString(*chosen)), base) : system;
}

}  // namespace uikit
