#pragma once
// The plug-in's module object: its folder, its log beside its file, and the
// start-up and shut-down that the loader runs when the host loads and
// unloads it.
#include <string>

class clSimpleLog;

class clDLL {
public:
    virtual ~clDLL() = default;

    // Folder of the plug-in's own file and its INI path (stem + ".ini").
    void InitPaths(const char* stem);
    // 0 when the log was created, 1 when not; the tables are set up either
    // way, so the host never meets an empty entry.
    int InitDLL();

    std::string ModuleDir;  // ends in '/'
    std::string IniPath;    // no key is read from or written to it
    std::string LogPath;
    clSimpleLog* Log = nullptr;  // owned; deleted by ExitInstance
};

class CLumora02CLApp : public clDLL {
public:
    bool InitInstance();
    int ExitInstance();
};

extern CLumora02CLApp theApp;
