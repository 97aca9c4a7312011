#pragma once
// Number parsing as the C library's strtol does, but always on 32 bits,
// and small printf-style formatting (std::format is missing in g++ 12).
#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// As strtol/wcstol: leading white space, optional sign, base 0 (0x hex,
// leading 0 octal, else decimal) or the given base; stops at the first
// character that does not fit; no digits give 0 and *used = 0.
// Out-of-range values saturate to INT32_MIN / INT32_MAX.
int32_t ParseLong(std::string_view text, int base = 0, size_t* used = nullptr);
int32_t ParseLong(std::u16string_view text, int base = 0, size_t* used = nullptr);
// As strtoul on 32 bits: saturates to UINT32_MAX; a minus sign negates
// modulo 2^32 as strtoul does.
uint32_t ParseULong(std::string_view text, int base = 0, size_t* used = nullptr,
                    bool* overflow = nullptr);

// printf into a std::string. Pass 32-bit values with %d / %u: "%ld" of the
// system's texts means a 32-bit value here.
std::string StrPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string StrVPrintf(const char* fmt, va_list args);

}  // namespace platform
