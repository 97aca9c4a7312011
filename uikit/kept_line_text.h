#pragma once
// A greyed line edit keeps the text the program gave it. Used by the
// greying of controls alone.
class QWidget;

namespace uikit {

// From now on, while the control (when it is a line edit) is disabled, its
// text changes only by the program's ShowText.
void KeepText(QWidget* control);

}  // namespace uikit
