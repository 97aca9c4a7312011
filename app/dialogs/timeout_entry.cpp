/*
 * Judges an entry in stages, characters before size, so "12a" is not a number rather than out of
 * range; *value is written only for a valid entry.
 */
#include "app/dialogs/timeout_entry.h"

TimeoutEntry ParseTimeoutEntry(std::u16string_view text, uint32_t* value) {
    if (text.empty()) return TimeoutEntry::NotANumber;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return TimeoutEntry::NotANumber;
    }
    const size_t firstSignificant = text.find_first_not_of(u'0');
    if (firstSignificant == std::u16string_view::npos) return TimeoutEntry::OutOfRange;  // zero
    const std::u16string_view digits = text.substr(firstSignificant);
    // Ten digits reach at most 9999999999, which fits uint64_t, so 4294967396 is compared as
    // itself.
    if (digits.size() > 10) return TimeoutEntry::OutOfRange;  // beyond 32 bits
    uint64_t number = 0;
    for (const char16_t c : digits) number = number * 10 + static_cast<uint64_t>(c - u'0');
    if (number < kTimeoutMin || number > kTimeoutMax) return TimeoutEntry::OutOfRange;
    *value = static_cast<uint32_t>(number);
    return TimeoutEntry::Valid;
}
