#pragma once
// Combo boxes and sliders under root (and root itself, if it is one) ignore
// the mouse wheel unless they have the keyboard focus, and the wheel no
// longer gives them the focus: scrolling over a panel must not change a
// setting. (Up-downs take no wheel at all.)
class QWidget;

namespace uikit {

void GuardComboWheel(QWidget* root);

}  // namespace uikit
