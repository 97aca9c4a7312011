#pragma once
// A font whose characters all advance by the same width, for output that
// lines up in columns.
#include <QFont>

namespace uikit {

// true when the font's printable ASCII characters all have one advance.
bool IsEvenlySpaced(const QFont& font);

// The system's fixed-pitch font; when the system's choice is not evenly
// spaced (some monospace faces report proportional metrics to Qt), the first
// installed face that is.
QFont FixedPitchFont();

}  // namespace uikit
