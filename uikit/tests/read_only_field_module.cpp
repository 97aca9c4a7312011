// A library that shows a read-only field, as the setup libraries do, for the
// test that unloads it while the program goes on asking for accessible
// interfaces.
#include "uikit/read_only_field.h"

extern "C" __attribute__((visibility("default"))) QWidget* MakeReadOnlyField() {
    return new uikit::ReadOnlyField;
}
