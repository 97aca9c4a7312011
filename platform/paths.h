#pragma once
// Program and module folders, and folder listings. Folders end in '/'.
#include <string>
#include <vector>

namespace platform {

std::string ProgramFilePath();        // readlink("/proc/self/exe")
std::string FolderOf(const std::string& path);  // up to and including the last '/'
std::string FileNameOf(const std::string& path);   // after the last '/'
std::string FileStemOf(const std::string& path);   // name without its last extension
// Folder of the module (program or shared object) that holds addr,
// resolved with realpath; empty when unknown.
std::string ModuleFolderOf(const void* addr);
std::string ModulePathOf(const void* addr);

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};
// Entries of folder whose names match the wildcard pattern ('*', '?'; letters
// without regard to case), "." and ".." left out, sorted by name. Never
// changes the current directory.
std::vector<FolderEntry> ListFolder(const std::string& folder, const std::string& pattern);
bool WildcardMatchNoCase(const std::string& pattern, const std::string& name);

}  // namespace platform
