#pragma once
// A font whose characters advance in whole half-width columns, for output
// that lines up in columns counted that way.
#include <QFont>

namespace uikit {

// true when the font's printable ASCII characters all have one advance.
bool IsEvenlySpaced(const QFont& font);

// A fixed-pitch face at the size (to an even number of pixels) and weight
// of base, chosen among the installed faces by ChooseFixedFace; without a
// face that fits, the system's.
QFont FixedPitchFont(const QFont& base);

}  // namespace uikit
