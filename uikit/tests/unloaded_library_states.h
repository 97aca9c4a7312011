#pragma once
// For tests: a library that made a control and showed it to a screen reader
// can be unloaded, and Qt asks none of its factories for controls made
// after.
#include <QAccessible>
#include <string>

namespace uikit {

struct UnloadedLibraryStates {
    std::string error;           // empty when the library loaded, made its control and unloaded
    QAccessible::State made;     // of the library's control
    QAccessible::State later;    // of a line edit made after the unload
};

// Loads the library, makes a control with its maker (extern "C" QWidget*
// maker()), reads the state of its accessible interface, deletes it and
// unloads the library; then reads the state of a new line edit's.
UnloadedLibraryStates StatesAcrossUnload(const char* library, const char* maker);

}  // namespace uikit
