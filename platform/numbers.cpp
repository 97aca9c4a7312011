/*
 * Turns text into 32-bit integers by strtol-like rules and formats printf-style text into strings.
 * One template scanner collects sign, 64-bit magnitude and end index from narrow or UTF-16 text;
 * the signed and unsigned parsers then narrow that result, each by its own range rule.
 */
#include "platform/numbers.h"

#include <cstdio>
#include <limits>

namespace platform {

namespace {

bool IsSpace(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A' + 10);
    // Larger than the highest accepted base, 36, so the digit loop stops here.
    return 99;
}

struct Scan {
    bool negative = false;
    bool digits = false;
    bool overflow = false;   // magnitude beyond 64 bits
    uint64_t magnitude = 0;
    size_t end = 0;          // index after the last digit (0 when none)
};

// The shared scanner of strtol/strtoul: white space, sign, base prefix, digits.
template <class CharT>
Scan ScanNumber(std::basic_string_view<CharT> s, int base) {
    Scan r;
    size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        r.negative = s[i] == '-';
        ++i;
    }
    // The prefix counts only when a hex digit follows: "0x1F" gives 31, but "0xg" in base 0 falls
    // to octal, yields 0 and ends at index 1.
    if ((base == 0 || base == 16) && i + 1 < s.size() && s[i] == '0' &&
        (s[i + 1] == 'x' || s[i + 1] == 'X') && i + 2 < s.size() && DigitValue(s[i + 2]) < 16) {
        base = 16;
        i += 2;
    } else if (base == 0) {
        base = (i < s.size() && s[i] == '0') ? 8 : 10;
    }
    if (base < 2 || base > 36) return r;
    for (; i < s.size(); ++i) {
        const int d = DigitValue(s[i]);
        if (d >= base) break;
        r.digits = true;
        // Tested before multiplying, so the magnitude never wraps. After an overflow the loop goes
        // on, so that end still covers the remaining digits.
        if (r.magnitude > (std::numeric_limits<uint64_t>::max() - d) / base)
            r.overflow = true;
        else
            r.magnitude = r.magnitude * base + d;
        r.end = i + 1;
    }
    if (!r.digits) r.end = 0;
    return r;
}

template <class CharT>
int32_t ParseLongImpl(std::basic_string_view<CharT> text, int base, size_t* used) {
    const Scan r = ScanNumber(text, base);
    if (used) *used = r.end;
    if (!r.digits) return 0;
    if (r.negative) {
        // A magnitude of exactly 0x80000000 passes, being that of INT32_MIN; the negation below
        // runs in 64 bits because 2147483648 doesn't fit in int32_t.
        if (r.overflow || r.magnitude > 0x80000000ULL) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(-static_cast<int64_t>(r.magnitude));
    }
    if (r.overflow || r.magnitude > 0x7FFFFFFFULL) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r.magnitude);
}

}  // namespace

int32_t ParseLong(std::string_view text, int base, size_t* used) {
    return ParseLongImpl(text, base, used);
}

int32_t ParseLong(std::u16string_view text, int base, size_t* used) {
    return ParseLongImpl(text, base, used);
}

uint32_t ParseULong(std::string_view text, int base, size_t* used, bool* overflow) {
    const Scan r = ScanNumber(text, base);
    if (used) *used = r.end;
    const bool over = r.overflow || r.magnitude > 0xFFFFFFFFULL;
    if (overflow) *overflow = over;
    if (!r.digits) return 0;
    if (over) return std::numeric_limits<uint32_t>::max();
    const auto v = static_cast<uint32_t>(r.magnitude);
    // "-1" gives 4294967295. Saturation comes first, so "-4294967296" gives UINT32_MAX, not 0.
    return r.negative ? static_cast<uint32_t>(0u - v) : v;
}

std::string StrVPrintf(const char* fmt, va_list args) {
    va_list copy;
    // Formatting uses up a va_list, so the measuring pass works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    // One byte more for the terminator that vsnprintf writes; the resize below drops it.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string StrPrintf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = StrVPrintf(fmt, args);
    va_end(args);
    return out;
}

}  // namespace platform
