#pragma once
// Dialog units to pixels from a font: horizontal base unit = average
// character width, vertical = font height (x: 4 units per base, y: 8).
#include <QFont>
#include <QRect>

namespace uikit {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int width, int height) const;

private:
    int baseX_;
    int baseY_;
};

}  // namespace uikit
