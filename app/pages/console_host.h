#pragma once
// What the console page asks of the main window beyond what every page does.
#include <string_view>

#include "app/pages/page_host.h"

class clConsoleHost : public clPageHost {
public:
    // Sends the typed line with CR appended when the engine is idle, and asks
    // for the completion message; does nothing while busy.
    virtual int SendConsoleCommand(std::u16string_view line) = 0;
    // The console's row limit ("Console Rows").
    virtual int ConsoleRows() const = 0;
};
