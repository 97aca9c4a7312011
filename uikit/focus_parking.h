#pragma once
// Enabling and disabling controls without handing the keyboard focus on.
// Qt gives the focus of a control that it disables to the next control in
// the chain, so a key meant for the first acts on another (Space after a
// Send button would press whatever follows it).
//
// A control greyed while a command runs keeps the focus that it holds: it
// looks greyed and refuses every key but those that move the focus on,
// every click and a screen reader's press, until it is enabled again, but
// it stays enabled for the keyboard focus and for screen readers, which
// would otherwise tell of the focus going to the window and back at every
// command. Once the focus leaves it, it is disabled as any other.
//
// Greyed for any other reason (the connection's state), the control's
// focus is parked on its window, where no key acts, and goes back to the
// control when the control is enabled again, unless the operator has put
// the focus elsewhere meanwhile.
class QWidget;

namespace uikit {

enum class GreyedFor { State, Command };

void EnableControl(QWidget* control, bool enabled, GreyedFor reason = GreyedFor::State);
// Whether the operator can't use the control: disabled, or held for a command.
bool IsGreyed(const QWidget* control);

}  // namespace uikit
