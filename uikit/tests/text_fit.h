#pragma once
// For tests: the texts that a window's controls cut off.
#include <QStringList>

class QWidget;

namespace uikit {

// Labels, buttons, check boxes, group box titles, single-line edits, tabs
// and menu bar titles under window whose text does not fit the control (a
// disabled one's as drawn disabled), whose control shows past the edge of a
// widget it sits in, or (labels, check boxes) whose text comes closer than
// a dialog unit to a control beside it, each as "<object name>: <text>".
// Menus size themselves to their items.
QStringList CutOffTexts(const QWidget& window);

}  // namespace uikit
