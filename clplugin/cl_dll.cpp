/*
 * Works out the plug-in's folder from the module's own load address, derives the INI and log paths
 * from it, and lends the log to the port's owner context between start-up and shut-down.
 */
#include "clplugin/cl_dll.h"

#include <new>

#include "app/ports/simple_log.h"
#include "clplugin/plugin_interface.h"
#include "platform/paths.h"

namespace {

constexpr char kStem[] = "Lumora02CL";

}  // namespace

void clDLL::InitPaths(const char* stem) {
    ModuleDir = platform::ModuleFolderOf(reinterpret_cast<const void*>(&clplugin::InitInterface));
    IniPath = ModuleDir + stem + ".ini";
}

int clDLL::InitDLL() {
    InitPaths(kStem);
    LogPath = ModuleDir + kStem + "Log.txt";
    Log = new (std::nothrow) clSimpleLog(LogPath);
    CameraLinkPortCtrl.Log = Log;
    clplugin::InitInterface();
    return Log ? 0 : 1;
}

bool CLumora02CLApp::InitInstance() {
    InitDLL();
    return true;
}

int CLumora02CLApp::ExitInstance() {
    // The owner context outlives the log, so its borrowed pointer is cleared before the delete.
    CameraLinkPortCtrl.Log = nullptr;
    delete Log;
    Log = nullptr;
    return 0;
}
