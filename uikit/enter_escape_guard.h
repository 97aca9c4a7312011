#pragma once
// In the given window Enter never presses a default or focused push button
// and neither Enter nor Escape closes the window; the focused control still
// gets the key first (a line edit still reports Enter).
class QWidget;

namespace uikit {

void GuardEnterEscape(QWidget* window);

}  // namespace uikit
