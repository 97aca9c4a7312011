/*
 * Walks a folder depth first: each matching entry goes to the callback before its own contents are
 * entered, and a true result passes up through every level.
 */
#include "app/core/find_files.h"

bool FindFiles(const std::string& folder, const FindFilesParam& param, const std::string& relativePath) {
    if (!param.Callback) return false;
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    for (const platform::FolderEntry& entry : platform::ListFolder(base, param.Pattern)) {
        if (param.Callback(entry, entry.isFolder, relativePath, param.User)) return true;
        if (entry.isFolder && param.Recurse &&
            FindFiles(base + entry.name, param, relativePath + entry.name + "/"))
            return true;
    }
    return false;
}
