#pragma once
// Enabling and disabling controls without handing the keyboard focus on.
// Qt gives the focus of a control that it disables to the next control in
// the chain, so a key meant for the first acts on another (Space after a
// Send button would press whatever follows it).
//
// A control greyed while a command runs keeps the focus that it holds and
// is disabled in every other way: it is drawn as a disabled control, takes
// no click, no key but those that move the focus on, and no screen
// reader's action, and screen readers are told that it can't be used (and
// again when it can), while it stays the focus and no focus moves. Once
// the operator moves the focus on, it is disabled as any other; the menu
// bar's keyboard navigation only borrows the focus, and gives it back.
//
// Greyed for any other reason (the connection's state), the control's
// focus is parked on its window, where no key acts, and goes back to the
// control when the control is enabled again, unless the operator has put
// the focus elsewhere meanwhile; not while a command runs (enabled with the
// reason Command), so that a key meant for another control never acts on it
// in the middle of a command.
//
// A line edit greyed either way keeps the text the program gave it: a
// screen reader's edit of its text is undone once the edit is done; held,
// it shows no caret and no selection.
class QWidget;

namespace uikit {

enum class GreyedFor { State, Command };

void EnableControl(QWidget* control, bool enabled, GreyedFor reason = GreyedFor::State);

// Whether the control takes input, now or once the command that greys it
// has ended.
bool UsableAfterCommand(const QWidget* control);
// Puts the focus on a control that UsableAfterCommand: one greyed for a
// command takes it held, as if it had had it when the command began.
void GiveFocus(QWidget* control);

}  // namespace uikit
