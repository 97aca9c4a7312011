#pragma once
// A font whose characters advance in whole half-width columns, for output
// that lines up in columns counted that way.
#include <QFont>

namespace uikit {

// true when the font's printable ASCII characters all have one advance.
bool IsEvenlySpaced(const QFont& font);

// true when the font is evenly spaced and its full-width characters (あ)
// advance exactly twice as far as ASCII, its half-width ones (ｱ) as far.
bool KeepsHalfWidthColumns(const QFont& font);

// A fixed-pitch face at the size (to an even number of pixels) and weight
// of base that keeps half-width columns: the Japanese monospace face where
// it is installed, else the system's fixed-pitch face or the first installed
// one that keeps them; without any, the first of them that is evenly
// spaced, else the system's.
QFont FixedPitchFont(const QFont& base);

}  // namespace uikit
