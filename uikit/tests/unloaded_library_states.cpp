/*
 * Loads a shared library, has it make a widget, reads that widget's accessible state and unloads
 * the library before asking the same of a new line edit. A library that does not load, lacks the
 * maker or does not unload ends the run early with a message in error.
 */
#include "uikit/tests/unloaded_library_states.h"

#include <dlfcn.h>

#include <QLineEdit>
#include <memory>

namespace uikit {
namespace {

// False when the widget has no accessible interface.
bool ReadState(QWidget* widget, QAccessible::State& state) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible) state = accessible->state();
    return accessible != nullptr;
}

}  // namespace

UnloadedLibraryStates StatesAcrossUnload(const char* library, const char* maker) {
    UnloadedLibraryStates states;
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        states.error = ::dlerror();
        return states;
    }
    auto make = reinterpret_cast<QWidget* (*)()>(::dlsym(handle, maker));
    if (!make) {
        states.error = std::string(maker) + " not found";
        ::dlclose(handle);
        return states;
    }
    // The temporary unique_ptr deletes the widget as soon as the condition is evaluated, so it is
    // gone before dlclose can unmap the code its destructor needs.
    if (!ReadState(std::unique_ptr<QWidget>(make()).get(), states.made))
        states.error = "the library's control has no accessible interface";
    if (::dlclose(handle) != 0) {
        states.error = ::dlerror();
        return states;
    }
    QLineEdit later;
    if (!ReadState(&later, states.later)) states.error = "a line edit has no accessible interface";
    return states;
}

}  // namespace uikit
