#pragma once
// A greyed line edit keeps the text the program gave it. Used by the
// greying of controls alone.
class QWidget;

namespace uikit {

// From now on, while the control (when it is a line edit) is disabled, a
// change of its text other than the program's ShowText is undone once it
// is done, or as the control is enabled, whichever comes first.
void KeepText(QWidget* control);

}  // namespace uikit
