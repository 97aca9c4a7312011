#pragma once
// The program's core without windows: instance, settings files, language,
// time-outs, the list of port interfaces and the selected port.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/core/wait_message_view.h"
#include "app/model/each_lumora.h"
#include "app/ports/lumora_plugin.h"
#include "app/ports/port_plugin_proxy.h"
#include "app/ports/simple_log.h"
#include "platform/instance_lock.h"

class CCamCtrlDlg;

class clApplication {
public:
    static constexpr const char* kNoSettings = "No settings";
    static constexpr uint32_t kDefaultTimeout = 20000;

    clApplication();
    virtual ~clApplication();
    clApplication(const clApplication&) = delete;
    clApplication& operator=(const clApplication&) = delete;

    // 0 done; 1 when the log can't be created.
    int Init();
    void Exit();
    void SetPaths(const std::string& stem);
    // A null text gives an empty one.
    void ShowWaitMessage(bool show, const char16_t* text, const char16_t* caption);

    // The communication settings dialog, run by the window side: the
    // interface and the three time-outs; applied and stored on OK. Without
    // windows it could not be created: kNoDialog, and nothing changes.
    static constexpr int kNoDialog = -1;
    virtual int CommSettingDialog() { return kNoDialog; }
    // The camera's settings as a settings text file: 0 written, 1 not.
    int32_t SaveSettingText(const std::string& path);

    // The Camera Setting File of the last run, key "LastConfig" of section
    // "App": a relative name counts from the program folder, wherever the
    // program was started from. Empty when the key names no file.
    std::string LastConfigFile() const;

    int LoadInterfaces();
    void LoadPlugIn(const std::string& fileName);
    int UnloadInterfaces();
    void ApplyInterface();

    // Program file whose folder is the program folder; empty: this process's.
    std::string ProgramFile;

    std::string AppDir;   // ends with '/'
    std::string IniPath;
    std::string LogPath;
    std::string Stem;
    CCamCtrlDlg* MainDialog = nullptr;
    std::unique_ptr<clSimpleLog> Log;
    std::unique_ptr<platform::InstanceLock> InstanceMutex;  // null when none is owned
    int32_t InstanceNumber = 0;
    int32_t RequestedInstance = -1;
    PlugInHostInfo HostInfo{};
    std::unique_ptr<WaitMessageView> WaitDialog;
    clCamPort* CurrentPort = nullptr;
    clPortPlugIn PortProxy;
    std::string PortName = kNoSettings;
    std::string BaudText = kNoSettings;
    std::string CamConfDir;
    clEachCamera* CurrentCamera = nullptr;
    clEachLumora Camera;
    std::string CommSection;
    std::string CameraFile;
    std::vector<const PlugInIF*> Interfaces;
    std::vector<void*> Modules;  // null for the built-in interface
    std::vector<std::string> InterfaceNames;
    int32_t SelectedInterface = -1;
    int32_t InterfaceCount = 0;

protected:
    // Window-side pieces made by the program's application object.
    virtual std::unique_ptr<WaitMessageView> CreateWaitDialog() { return nullptr; }
    virtual void CreateImageList() {}
    // The identity texts last received from the camera (model, version, serial).
    struct Identity {
        std::string Type, Version, Serial;
    };
    virtual Identity CameraIdentity() const { return {}; }

    // ProgramFile, or this process's program file.
    std::string ProgramPath() const;
    // The system-wide lock of an instance name in the program folder; null
    // with taken true when another instance holds it, null with taken false
    // when the system refuses it.
    virtual std::unique_ptr<platform::InstanceLock> AcquireInstanceLock(const std::string& name,
                                                                        bool& taken);

private:
    void TakeInstanceNumber();
    void ReadTimeouts();
    void ReadSelectedInterface();
    void AddInterface(const PlugInIF* iface, void* module, const std::string& versionFile);

    // The UTF-16 texts the host record points to; fixed after Init.
    std::u16string appDirW_;
    std::u16string iniPathW_;
    std::u16string commSectionW_;
};

// The log's file name without folder: "AppLog.txt" until start-up names it.
extern std::string LogFileName;

// A time-out read from the INI file: below 100 gives 100, 4294967295 gives 4294967294.
uint32_t ClampTimeout(uint32_t value);
