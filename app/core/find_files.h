#pragma once
// Folder walk with a wildcard pattern; never changes the current directory.
#include <string>

#include "platform/paths.h"

struct FindFilesParam {
    std::string Pattern;
    bool Recurse = false;
    // (entry, is-folder, path of the entry's folder relative to the start,
    // each sub-folder followed by '/', user) -> true stops the walk.
    bool (*Callback)(const platform::FolderEntry& entry, bool isFolder, const std::string& relativePath,
                     void* user) = nullptr;
    void* User = nullptr;
};

// true when a callback stopped the walk. Only entries whose names match are
// listed, so a recursive walk enters only matching sub-folders.
bool FindFiles(const std::string& folder, const FindFilesParam& param, const std::string& relativePath);
