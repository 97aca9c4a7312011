#pragma once
// The program's application object: the core plus the window side of start-up.
#include "app/core/application.h"

class CLumora02App : public clApplication {
public:
    // The whole life of the process; returns the process exit code.
    int InitInstance(int argc, char** argv);
};
