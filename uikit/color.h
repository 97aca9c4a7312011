#pragma once
// Colours given as 0x00BBGGRR (red in the low byte).
#include <QColor>
#include <QPalette>
#include <QWidget>
#include <cstdint>

namespace uikit {

inline QColor ColorFromBgr(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Gives a control's background the colour and repaints it; the text colour
// stays the palette's. Every colour group, so a read-only or disabled
// control keeps the colour.
inline void SetBackgroundColor(QWidget& control, uint32_t bgr) {
    QPalette colours = control.palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window}) colours.setColor(role, ColorFromBgr(bgr));
    control.setPalette(colours);
    control.update();
}

}  // namespace uikit
