// A library that shows a console output, for the test that unloads it while
// the program goes on asking for accessible interfaces.
#include "app/console/console_edit.h"

extern "C" __attribute__((visibility("default"))) QWidget* MakeConsoleEdit() { return new CConsoleEdit; }
