#pragma once
// Colours given as 0x00BBGGRR (red in the low byte).
#include <QColor>
#include <cstdint>

namespace uikit {

inline QColor ColorFromBgr(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace uikit
