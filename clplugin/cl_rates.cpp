/*
 * Turns a line rate into the two values a connection needs from it: a rate bit and a chunk read
 * time-out.
 */
#include "clplugin/cl_rates.h"

namespace clplugin {

uint32_t RateBitOf(int32_t bitsPerSecond) {
    struct Rate {
        int32_t bitsPerSecond;
        uint32_t bit;
    };
    static constexpr Rate kRates[] = {{9600, 1},    {19200, 2},   {38400, 4},   {57600, 8},
                                      {115200, 16}, {230400, 32}, {460800, 64}, {921600, 128}};
    for (const Rate& r : kRates)
        if (r.bitsPerSecond == bitsPerSecond) return r.bit;
    return 0xFFFFFFFFu;
}

uint32_t ChunkReadTimeout(size_t n, int32_t bitsPerSecond, uint32_t readTimeout) {
    constexpr uint64_t kLongest = 0xFFFFFFFEu;
    const int64_t bytesPerSecond = bitsPerSecond / 10;
    const uint64_t seconds = bytesPerSecond > 0 ? n / static_cast<uint64_t>(bytesPerSecond) : 0;
    // For example, 2000 bytes at 9600 bits per second: 960 bytes a second, 2 whole seconds, so
    // with a read time-out of 250 the result is 3250 ms.
    const uint64_t ms = (seconds + 1) * 1000 + readTimeout;
    return static_cast<uint32_t>(ms < kLongest ? ms : kLongest);
}

}  // namespace clplugin
