#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/lumora02_app.h"

namespace {
CLumora02App theApp;

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt aborts with a long trace when its platform finds no display: say it
// in one line instead.
bool DisplayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && std::strncmp(platform, "xcb", 3) == 0) return IsSet("DISPLAY");
    if (platform && std::strncmp(platform, "wayland", 7) == 0) return IsSet("WAYLAND_DISPLAY");
    if (platform && *platform) return true;  // offscreen, vnc and the like need none
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}
}  // namespace

int main(int argc, char** argv) {
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "Lumora02: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                             "start it in a graphical session.\n");
        return 2;
    }
    QApplication qtApp(argc, argv);
    return theApp.InitInstance(argc, argv);
}
