/*
 * Finds the files of the program and its modules through /proc and the dynamic loader, splits path
 * strings, and lists folders through a wildcard filter. The splitting works on text alone and
 * doesn't touch the disk. Failed lookups come back as an empty string or list.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace platform {

std::string ProgramFilePath() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::string();
        // readlink cuts a long target without an error, so a completely full buffer may hold only
        // part of it; the size is doubled and the link read again.
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileStemOf(const std::string& path) {
    const std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    // A leading dot starts no extension: ".profile" stays whole, while "a.tar.gz" gives "a.tar".
    return (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
}

std::string ModulePathOf(const void* addr) {
    Dl_info info{};
    if (!::dladdr(addr, &info) || !info.dli_fname) return std::string();
    // Given a null buffer, realpath allocates the result, which must be freed once copied.
    char* resolved = ::realpath(info.dli_fname, nullptr);
    if (!resolved) return std::string();
    std::string path(resolved);
    std::free(resolved);
    return path;
}

std::string ModuleFolderOf(const void* addr) { return FolderOf(ModulePathOf(addr)); }

bool WildcardMatchNoCase(const std::string& pattern, const std::string& name) {
    // FNM_NOESCAPE makes a backslash in the pattern an ordinary character.
    return ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

std::vector<FolderEntry> ListFolder(const std::string& folder, const std::string& pattern) {
    std::vector<FolderEntry> entries;
    // An empty folder lists the current directory; base then stays empty, so the stat paths below
    // are relative to it too.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return entries;
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || !WildcardMatchNoCase(pattern, name)) continue;
        struct stat st {};
        // stat follows links, so a link to a folder counts as a folder. An entry whose stat fails,
        // such as a dangling link, is still listed as no folder.
        const bool isFolder = ::stat((base + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back(FolderEntry{name, isFolder});
    }
    ::closedir(dir);
    // readdir promises no order. The comparison is by bytes, so "B" comes before "a".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace platform
