#pragma once

namespace uikit {

// Windows exist only with a QApplication, on its thread: a library that
// shows a dialog asks this first.
bool OnGuiThread();

}  // namespace uikit
