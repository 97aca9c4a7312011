#pragma once
// Dynamic loading by absolute path only (never the library search path or
// the working directory).
#include <string>

namespace platform {

// dlopen(path, RTLD_NOW | RTLD_LOCAL); null when path is not absolute or the
// file does not load.
void* LoadLibraryAbsolute(const std::string& path);
void* FindSymbol(void* module, const char* name);
void FreeLibraryHandle(void* module);
std::string LastLoadError();

}  // namespace platform
