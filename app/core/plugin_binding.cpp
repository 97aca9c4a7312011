// The list of port interfaces: plug-in files "Lumora*.so" of the program
// folder, bound through GetLumoraInterfaceW.
#include "app/core/application.h"
#include "app/core/find_files.h"
#include "app/core/version_text.h"
#include "app/ports/builtin_interface.h"
#include "platform/dynlib.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

bool OnPlugInFileFound(const platform::FolderEntry& entry, bool isFolder, const std::string&, void* user) {
    if (!isFolder) static_cast<clApplication*>(user)->LoadPlugIn(entry.name);
    return false;
}

}  // namespace

void clApplication::AddInterface(const PlugInIF* iface, void* module, const std::string& versionFile) {
    InterfaceNames.push_back(platform::Utf16ToUtf8(platform::Utf16FromNullable(iface->GetInterfaceName())) +
                             VersionSuffix(versionFile));
    Interfaces.push_back(iface);
    Modules.push_back(module);
    InterfaceCount = static_cast<int32_t>(Interfaces.size());
}

int clApplication::LoadInterfaces() {
    InitBuiltInInterface();
    const PlugInIF* builtIn = GetBuiltInInterface(&HostInfo);
    if (builtIn->IsAvailable() != 0)
        AddInterface(builtIn, nullptr, ProgramPath());

    FindFilesParam param;
    param.Pattern = "Lumora*.so";
    param.Recurse = false;
    param.Callback = OnPlugInFileFound;
    param.User = this;
    FindFiles(AppDir, param, "");
    return InterfaceCount;
}

void clApplication::LoadPlugIn(const std::string& fileName) {
    // Always by absolute path: never the library search path or the
    // working directory.
    const std::string path = AppDir + fileName;
    void* module = platform::LoadLibraryAbsolute(path);
    if (!module) return;
    const auto entry = reinterpret_cast<GetLumoraInterfaceWFunc>(platform::FindSymbol(module, "GetLumoraInterfaceW"));
    const PlugInIF* iface = entry ? entry(&HostInfo) : nullptr;
    // A table with a missing entry would be called later: drop it now.
    if (!PlugInTableComplete(iface) || iface->IsAvailable() == 0) {
        platform::FreeLibraryHandle(module);
        return;
    }
    AddInterface(iface, module, path);
}

int clApplication::UnloadInterfaces() {
    for (void* module : Modules) platform::FreeLibraryHandle(module);
    InterfaceNames.clear();
    Modules.clear();
    Interfaces.clear();
    InterfaceCount = 0;
    return 0;
}

void clApplication::ApplyInterface() {
    CurrentPort = nullptr;
    PortName = kNoSettings;
    BaudText = kNoSettings;
    if (SelectedInterface < 0 || SelectedInterface >= InterfaceCount) return;
    const PlugInIF* iface = Interfaces[static_cast<size_t>(SelectedInterface)];
    const std::string name = platform::Utf16ToUtf8(platform::Utf16FromNullable(iface->GetPortName()));
    const PortIF* ops = iface->GetSelectedPortIF();
    // An interface that hands out no complete port table offers no port.
    if (!PortTableComplete(ops)) return;
    PortName = name;
    PortProxy.Ops = ops;
    CurrentPort = &PortProxy;
    BaudText = platform::StrPrintf("%d bps", PortProxy.GetBaudRate());
}
