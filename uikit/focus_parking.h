#pragma once
// Enabling and disabling controls without handing the keyboard focus on.
// Qt gives the focus of a control that it disables to the next control in
// the chain, so a key meant for the first acts on another (Space after a
// Send button would press whatever follows it). Here the focus of a control
// being disabled is parked on its window, where no key acts, and goes back
// to the control when the control is enabled again, unless the operator has
// put the focus elsewhere meanwhile.
class QWidget;

namespace uikit {

void EnableControl(QWidget* control, bool enabled);

}  // namespace uikit
