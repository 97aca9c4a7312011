#include "app/window/os_bitness.h"

#include <sys/utsname.h>

#include <string_view>

const char* const BitnessText[4] = {"Unknown", "32bit", "32bit on 64bit Windows", "64bit"};

namespace {

// The machine name the kernel reports; a 32-bit program on a 64-bit kernel
// still sees the kernel's own machine.
int NativeWidth() {
    utsname name{};
    if (uname(&name) != 0) return 0;
    const std::string_view machine = name.machine;
    for (std::string_view wide : {"x86_64", "aarch64", "ppc64", "ppc64le", "s390x", "riscv64", "mips64", "loongarch64"})
        if (machine == wide) return 64;
    for (std::string_view narrow : {"i386", "i486", "i586", "i686", "armv7l", "armv6l", "mips", "ppc"})
        if (machine == narrow) return 32;
    return 0;
}

}  // namespace

int BitnessFromWidths(int nativeWidth, int programWidth) {
    if (nativeWidth == 0) return 0;
    if (nativeWidth == 64 && programWidth == 32) return 2;
    return nativeWidth == 64 ? 3 : 1;
}

int GetOSBitness() { return BitnessFromWidths(NativeWidth(), static_cast<int>(sizeof(void*) * 8)); }
