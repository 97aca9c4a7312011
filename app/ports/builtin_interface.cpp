/*
 * Presents the machine's COM ports through the same function tables as a plug-in, using one global
 * port and settings kept in the host's INI file. InitBuiltInInterface fills the tables and has to
 * run before GetBuiltInInterface, which remembers the host, restores the saved port name and
 * returns the outer table. From then on the name leads to everything else: it is looked up for the
 * index, names the section of the parameters, and the index gives the file path.
 */
#include "app/ports/builtin_interface.h"

#include "app/ports/simple_log.h"
#include "app/ports/single_port_table.h"
#include "parvex.h"
#include "platform/ini.h"
#include "platform/text.h"

clCamCtrl BuiltInPortCtrl;
clPortComm BuiltInPort;
BuiltInDialogCalls BuiltInDialog{ParvexSettingDlgExW, ParvexGetLastSelect};

namespace {

constexpr char kInterfaceName[] = "COM port(Build In)";
constexpr char kNoSettings[] = "No settings";

// Kept as a pointer and read again on each INI access, so the host's structure must stay valid
// while the interface is in use.
const PlugInHostInfo* BuiltInHost = nullptr;
PlugInIF BuiltInPlugInIF{};
PortIF BuiltInPortIF{};
// The port name as handed to the host; follows PortInfo::PortName.
std::u16string PortNameW;

std::string HostIni() { return BuiltInHost ? platform::Utf16ToUtf8(platform::Utf16FromNullable(BuiltInHost->IniPath)) : ""; }
std::string HostSection() {
    return BuiltInHost ? platform::Utf16ToUtf8(platform::Utf16FromNullable(BuiltInHost->CommSection)) : "";
}
std::string FromParvex(const char16_t* text) { return platform::Utf16ToUtf8(platform::Utf16FromNullable(text)); }

// Sets all three copies of the name together. It may move the text of PortNameW, so a pointer from
// GetPortName is good only until the next change.
void SetPortName(const std::string& name) {
    BuiltInPort.Info.PortName = name;
    BuiltInPort.Info.DisplayName = name;
    PortNameW = platform::Utf8ToUtf16(name);
}

void LoadPortPara() {
    const std::u16string ini = platform::Utf8ToUtf16(HostIni());
    ParvexLoadCOMportParaW(ini.c_str(), PortNameW.c_str(), &BuiltInPort.Para);
}

// Looks the port name up in the setup library's list again: a port that is
// gone gives "No settings" and a log line.
void CheckPort(const char* lostText) {
    // Noted before the name is overwritten, so that only the loss of a real port is logged; a
    // first start with "No settings" stays silent.
    const bool named = BuiltInPort.Info.PortName != kNoSettings && !BuiltInPort.Info.PortName.empty();
    const int idx = ParvexGetIndexW(PortNameW.c_str());
    BuiltInPort.Info.Index = idx;
    if (idx == -1) {
        SetPortName(kNoSettings);
        if (named && BuiltInPortCtrl.Log) BuiltInPortCtrl.Log->Write(lostText);
    }
    // Comes after the name is settled, because the name selects the section that is read.
    LoadPortPara();
    BuiltInPort.Info.FilePath = FromParvex(ParvexGetFileNameW(idx));
}

int IsAvailable() { return 1; }
const char16_t* GetInterfaceName() { return u"COM port(Build In)"; }
const char16_t* GetPortName() { return PortNameW.c_str(); }

int SettingDlg() {
    const std::u16string ini = platform::Utf8ToUtf16(HostIni());
    const std::u16string section = platform::Utf8ToUtf16(HostSection());
    // The dialog edits a copy, so a cancelled or failed one leaves the port's parameters as they
    // were.
    COMportPara para = BuiltInPort.Para;
    intptr_t endCode = 0;
    if (BuiltInDialog.settingDlgEx(ini.c_str(), section.c_str(), PortNameW.c_str(), &para, &endCode, 0) != 0 ||
        endCode != 1)
        return 0;
    int sel = -1;
    BuiltInDialog.getLastSelect(&sel);
    const std::string name = FromParvex(ParvexGetPortNameW(sel));
    // A confirmed dialog without a port changes nothing.
    if (name.empty()) return 0;
    BuiltInPort.Para = para;
    BuiltInPort.Info.Index = sel;
    // The new name is set before the parameters are saved, so they go into the section of the port
    // just chosen.
    SetPortName(name);
    BuiltInPort.Info.FilePath = FromParvex(ParvexGetFileNameW(sel));
    platform::IniWriteString(HostIni(), HostSection(), "COM Port Name", name);
    ParvexSaveCOMportParaW(ini.c_str(), PortNameW.c_str(), &BuiltInPort.Para);
    return 1;
}

const PortIF* GetSelectedPortIF() {
    // The port may have vanished since the start, so it is looked up again at each request.
    CheckPort("COMport Lost..");
    return &BuiltInPortIF;
}


}  // namespace

void InitBuiltInInterface() {
    BuiltInHost = nullptr;
    BuiltInPlugInIF = {IsAvailable, GetInterfaceName, SettingDlg, GetPortName, GetSelectedPortIF};
    // The table entries take no context argument, so the port and the host are bound as template
    // arguments.
    BuiltInPortIF = SinglePortTable<BuiltInPort, BuiltInHost>::Make();
    BuiltInPort.Reset();
    BuiltInPort.Owner = &BuiltInPortCtrl;
    BuiltInPort.DtrControl = 0;
}

const PlugInIF* GetBuiltInInterface(const PlugInHostInfo* host) {
    BuiltInHost = host;
    BuiltInPort.InterfaceSection = kInterfaceName;
    BuiltInPort.Info.Clear();
    ParvexInitW(host ? host->IniPath : nullptr);
    // The lookup in CheckPort uses this name, so it has to be set first.
    SetPortName(platform::IniReadString(HostIni(), HostSection(), "COM Port Name", kNoSettings, 500));
    CheckPort("COMport Lost.");
    BuiltInPort.DtrControl = platform::IniReadInt(HostIni(), kInterfaceName, "DTR Control", 0) != 0 ? 1 : 0;
    return &BuiltInPlugInIF;
}
