/*
 * Brings the program's core up and down. Init works in a fixed order: the program folder and stem
 * give the instance number, the number gives the names of the settings file and log, and the
 * settings file then supplies the time-outs and the chosen interface. HostInfo carries raw
 * pointers into strings kept as members of clApplication, so those must stay unchanged while it is
 * in use.
 */
#include "app/core/application.h"

#include <filesystem>

#include "app/texts/text_table.h"
#include "app/ports/builtin_interface.h"
#include "platform/ini.h"
#include "platform/language.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"

std::string LogFileName = "AppLog.txt";

uint32_t ClampTimeout(uint32_t value) {
    if (value < 100) return 100;
    if (value == 4294967295u) return 4294967294u;
    return value;
}

clApplication::clApplication() = default;

clApplication::~clApplication() = default;

std::string clApplication::ProgramPath() const {
    return ProgramFile.empty() ? platform::ProgramFilePath() : ProgramFile;
}

void clApplication::SetPaths(const std::string& stem) {
    // Every path the program builds is absolute, so the working directory
    // is left as the operator started it.
    AppDir = platform::FolderOf(ProgramPath());
    Stem = stem;
    // These two names carry no instance number yet; Init replaces Lumora02.ini with a name such as
    // Lumora02_00.ini once the number is known.
    IniPath = AppDir + stem + ".ini";
    LogFileName = stem + "_Log.txt";
}

std::string clApplication::LastConfigFile() const {
    std::string path = platform::IniReadString(IniPath, "App", "LastConfig", "", 500);
    if (path.empty()) return {};
    // The program writes absolute paths; a hand-written relative one means
    // the program folder, not the working directory.
    if (path.front() != '/') path = AppDir + path;
    // A folder of that name is no camera file.
    std::error_code error;
    // This overload reports failure through the error code instead of throwing, so a path that
    // can't be examined ends in an empty result like a missing one.
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return {};
    return path;
}

std::unique_ptr<platform::InstanceLock> clApplication::AcquireInstanceLock(const std::string& name,
                                                                          bool& taken) {
    return platform::InstanceLock::TryAcquire(AppDir, name, &taken);
}

void clApplication::TakeInstanceNumber() {
    int32_t i = RequestedInstance == -1 ? 0 : RequestedInstance;
    for (;;) {
        // Only a number another instance holds is taken; a lock the system
        // refuses leaves this instance its number, without a lock.
        bool taken = false;
        InstanceMutex = AcquireInstanceLock(platform::StrPrintf("%s_%02d", Stem.c_str(), i), taken);
        // With numbers 0 and 1 held by others, the third pass gets 2 and stops. A requested number
        // of 49 or more is tried just once.
        if (InstanceMutex || !taken || i >= 49) break;
        ++i;
    }
    // All numbers taken: the last one tried is shared without a lock.
    InstanceNumber = i;
}

void clApplication::ReadTimeouts() {
    const auto ini = platform::IniDocument::Load(IniPath);
    HostInfo.FirstRecvTimeout = ClampTimeout(ini.GetInt("LUMX_Timeouts", "First Recv", kDefaultTimeout));
    HostInfo.NextRecvTimeout = ClampTimeout(ini.GetInt("LUMX_Timeouts", "Next Recv", kDefaultTimeout));
    HostInfo.SendTimeout = ClampTimeout(ini.GetInt("LUMX_Timeouts", "Send", kDefaultTimeout));
}

void clApplication::ReadSelectedInterface() {
    const std::string saved = platform::IniReadString(IniPath, CommSection, "SelectInterface", kNoSettings, 500);
    // Stays -1 when no interface has the saved name. Names are compared exactly, as UTF-8, and the
    // first match wins.
    SelectedInterface = -1;
    for (size_t i = 0; i < Interfaces.size(); ++i) {
        if (platform::Utf16ToUtf8(platform::Utf16FromNullable(Interfaces[i]->GetInterfaceName())) == saved) {
            SelectedInterface = static_cast<int32_t>(i);
            break;
        }
    }
}

int clApplication::Init() {
    SetPaths("Lumora02");
    TakeInstanceNumber();
    const std::string instanceName = platform::StrPrintf("%s_%02d", Stem.c_str(), InstanceNumber);
    IniPath = AppDir + instanceName + ".ini";
    LogFileName = instanceName + "_Log.txt";
    LogPath = AppDir + LogFileName;
    Log = std::make_unique<clSimpleLog>(LogPath);
    // A borrowed pointer: Exit clears it before it destroys the log.
    BuiltInPortCtrl.Log = Log.get();
    BuiltInPortCtrl.IniPath = IniPath;

    WaitDialog = CreateWaitDialog();
    LanguageIndex = platform::LanguageIndexForIniFile(IniPath);
    CommSection = platform::StrPrintf("CAMERA_COMM_Ch%02d", 0);

    // Clears the whole record, so the time-outs and text pointers must be filled in after it.
    HostInfo = PlugInHostInfo{};
    ReadTimeouts();
    // The converted texts are kept in members because c_str() of a temporary would dangle as soon
    // as the statement ended.
    appDirW_ = platform::Utf8ToUtf16(AppDir);
    iniPathW_ = platform::Utf8ToUtf16(IniPath);
    commSectionW_ = platform::Utf8ToUtf16(CommSection);
    HostInfo.AppDir = appDirW_.c_str();
    HostInfo.IniPath = iniPathW_.c_str();
    HostInfo.CommSection = commSectionW_.c_str();

    LoadInterfaces();
    // Searches Interfaces, so the list has to be filled before this call.
    ReadSelectedInterface();
    ApplyInterface();
    CreateImageList();
    CamConfDir = AppDir + "CamConf/";
    Camera.MainDialog = MainDialog;
    CurrentCamera = &Camera;
    CameraFile = IniPath;
    return 0;
}

void clApplication::Exit() {
    // The interfaces go first, while the log still exists. The instance lock goes last, so that
    // another instance can't take the number and its log file while this one still has the log
    // open.
    UnloadInterfaces();
    WaitDialog.reset();
    BuiltInPortCtrl.Log = nullptr;
    Log.reset();
    InstanceMutex.reset();
}

void clApplication::ShowWaitMessage(bool show, const char16_t* text, const char16_t* caption) {
    // There is no window when CreateWaitDialog returned null, nor after Exit; the call then does
    // nothing.
    if (!WaitDialog) return;
    if (show)
        WaitDialog->ShowMessage(platform::Utf16FromNullable(text), platform::Utf16FromNullable(caption));
    else
        WaitDialog->HideMessage();
}
