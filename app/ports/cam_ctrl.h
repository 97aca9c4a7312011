#pragma once
// A port's owner context: the module's log and the INI file of its settings.
#include <string>

class clSimpleLog;

class clCamCtrl {
public:
    virtual ~clCamCtrl() = default;
    clSimpleLog* Log = nullptr;  // not owned
    std::string IniPath;
};
