// The library's module object: builds the port list when the library is
// loaded and empties it when it is unloaded. It never touches Qt.
#include "language_rule.h"
#include "port_list.h"

namespace parvex {

namespace {

class CParvexApp {
public:
    CParvexApp() { InitInstance(); }
    ~CParvexApp() { ExitInstance(); }

private:
    void InitInstance() {
        ApplyLanguageRule(nullptr);
        EnumeratePorts();
        LastSelect = -1;
    }
    void ExitInstance() { Ports().Clear(); }
};

// The lists are constructed on first use inside InitInstance, so they
// outlive this object.
CParvexApp theApp;

}  // namespace

}  // namespace parvex
