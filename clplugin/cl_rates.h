#pragma once
// Bits per second on a Camera Link serial channel.
#include <cstddef>
#include <cstdint>

namespace clplugin {

// The standard's rate bit of a rate (9600 -> 1 ... 921600 -> 128); any other
// rate gives all bits set.
uint32_t RateBitOf(int32_t bitsPerSecond);

// Time-out of one read of n bytes: the whole seconds the bytes need at 10
// bits a byte, one second more, and the read time-out. A rate below 10 bits
// per second adds no transfer time; the sum is computed in 64 bits and kept
// below the all-ones value that libraries take as "wait for ever".
uint32_t ChunkReadTimeout(size_t n, int32_t bitsPerSecond, uint32_t readTimeout);

}  // namespace clplugin
