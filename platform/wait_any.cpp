#include <poll.h>

#include <cerrno>
#include <chrono>

#include "platform/event.h"

namespace platform {

int WaitAny(std::initializer_list<const PollableEvent*> events, int timeoutMs) {
    pollfd fds[8];
    const int n = static_cast<int>(events.size());
    if (n > 8) return -1;
    int i = 0;
    for (const auto* e : events) fds[i++] = {e->Fd(), POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int r = poll(fds, n, timeoutMs);
        if (r > 0) {
            for (int k = 0; k < n; ++k)
                if (fds[k].revents & POLLIN) return k;
        }
        if (r == 0) return -1;
        if (r < 0 && errno != EINTR) return -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return -1;
            timeoutMs = static_cast<int>(left.count());
        }
    }
}

}  // namespace platform
