#pragma once
// For tests: the texts that a window's controls cut off.
#include <QStringList>

class QWidget;

namespace uikit {

// Labels, buttons, check boxes and group box titles under window whose text
// does not fit the control, each as "<object name>: <text>".
QStringList CutOffTexts(const QWidget& window);

}  // namespace uikit
