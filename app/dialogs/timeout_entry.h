#pragma once
// Checks a communication time-out typed by the operator: decimal digits
// only, from 100 to 4294967294 milliseconds. Entries of any length are
// judged by their value; none wraps around.
#include <cstdint>
#include <string_view>

constexpr uint32_t kTimeoutMin = 100;
constexpr uint32_t kTimeoutMax = 4294967294u;

enum class TimeoutEntry { Valid, NotANumber, OutOfRange };

TimeoutEntry ParseTimeoutEntry(std::u16string_view text, uint32_t* value);
