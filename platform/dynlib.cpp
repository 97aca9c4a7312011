/*
 * Wraps dlopen, dlsym and dlclose, turning away null arguments and paths that are not absolute.
 */
#include "platform/dynlib.h"

#include <dlfcn.h>

namespace platform {

void* LoadLibraryAbsolute(const std::string& path) {
    if (path.empty() || path.front() != '/') return nullptr;
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindSymbol(void* module, const char* name) {
    if (!module || !name) return nullptr;
    return ::dlsym(module, name);
}

void FreeLibraryHandle(void* module) {
    if (module) ::dlclose(module);
}

// dlerror clears its message when read, so a second call gives an empty string.
std::string LastLoadError() {
    const char* e = ::dlerror();
    return e ? e : "";
}

}  // namespace platform
