#pragma once
// Qt draws a focused line edit's caret and selection whether it is enabled
// or not, and a line edit held for a command is disabled with the focus:
// while so, it shows neither and looks as any disabled line edit but for
// the style's focus frame, which tells where the focus is. Used by the
// greying of controls alone.
class QWidget;

namespace uikit {

// From now on, for the control when it is a line edit; its selection comes
// back when it is enabled, if its text is the same.
void KeepHeldLook(QWidget* control);

}  // namespace uikit
