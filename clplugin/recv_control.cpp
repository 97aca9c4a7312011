/*
 * Splits one timed library read into short slices, so that a receive thread notices a stop or a
 * mute between them.
 */
#include "clplugin/recv_control.h"

#include <algorithm>
#include <chrono>

namespace clplugin {

bool ReadWithin(const RecvControl& control, clSerialReadFunc read, void* ref, char* into, size_t n,
                uint32_t timeoutMs, size_t& got) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    got = 0;
    for (;;) {
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        const uint64_t left = spent >= timeoutMs ? 0 : timeoutMs - static_cast<uint64_t>(spent);
        uint32_t count = static_cast<uint32_t>(n - got);
        const int32_t r = read(ref, into + got, &count, static_cast<uint32_t>(std::min<uint64_t>(left, kReadSliceMs)));
        got += std::min<size_t>(count, n - got);
        if (r == 0) return true;
        // With timeoutMs 5000 and calls that use up their time, the slices are 2000, 2000 and 1000
        // ms; the third leaves here because left is 1000.
        if (got >= n || left <= kReadSliceMs || control.stop.IsSet() || control.muted) return false;
    }
}

}  // namespace clplugin
