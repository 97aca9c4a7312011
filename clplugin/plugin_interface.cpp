#include "clplugin/plugin_interface.h"

#include <string>
#include <string_view>

#include "app/ports/single_port_table.h"
#include "app/ports/simple_log.h"
#include "brevik.h"
#include "platform/text.h"

namespace clplugin {
namespace {

constexpr char kInterfaceName[] = "Camera Link API";
constexpr char kNoSettings[] = "No settings";
constexpr int32_t kPortNameUnits = 500;

const PlugInHostInfo* CameraLinkHost = nullptr;
CLSettingParaW CameraLinkSetting{};
PlugInIF CameraLinkPlugInIF{};
PortIF CameraLinkPortIF{};
// The port name as handed to the host; follows PortInfo::PortName.
std::u16string PortNameW;

std::u16string HostIni() { return platform::Utf16FromNullable(CameraLinkHost ? CameraLinkHost->IniPath : nullptr); }
std::u16string HostSection() {
    return platform::Utf16FromNullable(CameraLinkHost ? CameraLinkHost->CommSection : nullptr);
}

std::u16string_view ChosenPath() {
    const char16_t* path = CameraLinkSetting.DllPath;
    size_t n = 0;
    while (n < kClDllPathUnits && path[n] != u'\0') ++n;
    return {path, n};
}

void LogLine(const std::string& text) {
    if (CameraLinkPortCtrl.Log) CameraLinkPortCtrl.Log->Write(text);
}

void SetPortName(const std::string& name) {
    CameraLinkPort.Info.PortName = name;
    CameraLinkPort.Info.DisplayName = name;
    PortNameW = platform::Utf8ToUtf16(name);
}

// The port name of the chosen library and serial index; "No settings" when
// the library is not usable or the setup library refuses the name (a
// negative index).
std::string ChosenPortName(const clCLSerDLLStat* record) {
    char16_t name[kPortNameUnits] = {};
    if (!record ||
        BrvkGenerateCLPortNameW(CameraLinkSetting.DllPath, CameraLinkSetting.SerialIndex, name, kPortNameUnits) != 0)
        return kNoSettings;
    return platform::Utf16ToUtf8(name);
}

// Takes the record of the chosen library and names the port after it.
void AdoptLibrary(clCLSerDLLStat* record) {
    SetPortName(ChosenPortName(record));
    CameraLinkPort.Info.FilePath = platform::Utf16ToUtf8(ChosenPath());
    CameraLinkPort.DllStat = record;
}

// Looks the chosen library up again; a library that is no longer usable
// gives "No settings" and two log lines.
void CheckChosenLibrary(std::string_view errorText, std::string_view errorTail, const char* lostText) {
    clCLSerDLLStat* record = BrvkGetDLLStatW(CameraLinkSetting.DllPath);
    if (!record && !ChosenPath().empty()) {
        LogLine(std::string(errorText) + platform::Utf16ToUtf8(ChosenPath()) + std::string(errorTail));
        LogLine(lostText);
    }
    AdoptLibrary(record);
    BrvkLoadCLSerParaW(HostIni().c_str(), PortNameW.c_str(), &CameraLinkPort.SerPara);
}

int IsAvailable() { return 1; }
const char16_t* GetInterfaceName() { return u"Camera Link API"; }
const char16_t* GetPortName() { return PortNameW.c_str(); }

int SettingDlg() {
    if (!CameraLinkHost) return 0;
    const std::u16string ini = HostIni();
    const std::u16string section = HostSection();
    intptr_t dlgResult = 0;
    if (BrvkSettingDlgExW(ini.c_str(), section.c_str(), &CameraLinkSetting, &CameraLinkPort.SerPara, &dlgResult,
                          0) != 0 ||
        dlgResult != 1)
        return 0;
    BrvkGetLastSelectW(&CameraLinkSetting);
    CameraLinkPort.Info.Index = CameraLinkSetting.SerialIndex;
    // The record goes with the new choice at once: a connection before the
    // host asks for the port again opens the chosen library.
    AdoptLibrary(BrvkGetDLLStatW(CameraLinkSetting.DllPath));
    BrvkSaveCLSettingParaW(ini.c_str(), section.c_str(), &CameraLinkSetting);
    BrvkSaveCLSerParaW(ini.c_str(), PortNameW.c_str(), &CameraLinkPort.SerPara);
    return 1;
}

const PortIF* GetSelectedPortIF() {
    CheckChosenLibrary("Error in GetSelectedPortIF = ", "", "CameraLink DLL Lost..");
    return &CameraLinkPortIF;
}


}  // namespace

void InitInterface() {
    CameraLinkPlugInIF = {IsAvailable, GetInterfaceName, SettingDlg, GetPortName, GetSelectedPortIF};
    CameraLinkPortIF = SinglePortTable<CameraLinkPort, CameraLinkHost>::Make();
    CameraLinkHost = nullptr;
    CameraLinkSetting = CLSettingParaW{};
    CameraLinkSetting.SerialIndex = -1;
    CameraLinkPort.Reset();
    CameraLinkPort.Owner = &CameraLinkPortCtrl;
    CameraLinkPort.ReadTimeout = clPortCameraLink::kDefaultTimeoutMs;
    CameraLinkPort.WriteTimeout = clPortCameraLink::kDefaultTimeoutMs;
}

}  // namespace clplugin

using namespace clplugin;

extern "C" const PlugInIF* GetLumoraInterfaceW(const PlugInHostInfo* host) {
    if (!host) return nullptr;
    CameraLinkHost = host;
    CameraLinkPortCtrl.IniPath = platform::Utf16ToUtf8(HostIni());
    CameraLinkPort.InterfaceSection = kInterfaceName;
    CameraLinkPort.Info.Clear();
    const std::u16string ini = HostIni();
    BrvkInitW(ini.c_str());
    BrvkLoadCLSettingParaW(ini.c_str(), HostSection().c_str(), &CameraLinkSetting);
    CameraLinkPort.Info.Index = CameraLinkSetting.SerialIndex;
    CheckChosenLibrary("Error in GetLumoraInterface = ", " ", "CameraLink DLL Lost.");
    // "Timeout one Read" and "Timeout one Write" of the interface's section.
    CameraLinkPort.LoadSettings();
    return &CameraLinkPlugInIF;
}
