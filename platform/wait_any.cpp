/*
 * Waits with poll() on up to eight events at once and gives the position, in the caller's order,
 * of the first one readable, or -1 on time-out, error or too many events; a negative time-out
 * waits without end.
 */
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>

#include "platform/event.h"

namespace platform {

int PollTimeoutMs(int64_t ms) {
    if (ms < 0) return -1;
    return static_cast<int>(std::min<int64_t>(ms, INT_MAX));
}

int WaitAny(std::initializer_list<const PollableEvent*> events, int64_t timeoutMs) {
    using Clock = std::chrono::steady_clock;
    pollfd fds[8];
    const int n = static_cast<int>(events.size());
    if (n > 8) return -1;
    int i = 0;
    for (const auto* e : events) fds[i++] = {e->Fd(), POLLIN, 0};
    const auto start = Clock::now();
    for (;;) {
        int64_t left = -1;
        if (timeoutMs >= 0) {
            // What is left is worked out afresh each round, so a signal that breaks off poll()
            // doesn't restart the wait: of 500 ms, 200 spent leaves 300.
            const auto spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            left = std::max<int64_t>(timeoutMs - spent, 0);
        }
        const int r = poll(fds, n, PollTimeoutMs(left));
        if (r > 0) {
            for (int k = 0; k < n; ++k)
                if (fds[k].revents & POLLIN) return k;
            return -1;  // an invalid descriptor: nothing to wait for
        }
        if (r < 0 && errno != EINTR) return -1;
        // A wait longer than one poll() goes on until its own end.
        if (r == 0 && left <= INT_MAX) return -1;
    }
}

}  // namespace platform
