/*
 * Waits for a device's output queue to run empty by looking at its byte count again and again,
 * sleeping on the stop descriptor in between so that a disconnect ends the wait early.
 */
#include "app/ports/output_drain.h"

#include <poll.h>

#include "app/ports/serial_device.h"
#include "platform/event.h"

namespace serialdev {

int PollTimeout(Clock::time_point deadline, Clock::time_point now) {
    if (deadline <= now) return 0;
    // Rounding up keeps a remainder of 0.3 ms at 1 instead of 0, which DrainOutput would take for
    // the deadline.
    return platform::PollTimeoutMs(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
}

OutputQueue DeviceOutputQueue() { return {OutputPending, DropOutput}; }

int DrainOutput(int fd, int stopFd, Clock::time_point deadline, const OutputQueue& queue) {
    // The queue empties without an event to wait for: look again every 2 ms.
    constexpr int kLookMs = 2;
    for (;;) {
        const int pending = queue.pending(fd);
        if (pending == 0) return 0;
        if (pending < 0) return 1;
        const int left = PollTimeout(deadline, Clock::now());
        if (left == 0) break;
        pollfd stop{stopFd, POLLIN, 0};
        if (::poll(&stop, stopFd >= 0 ? 1 : 0, left < kLookMs ? left : kLookMs) > 0) return 1;
    }
    queue.drop(fd);
    return 5;
}

}  // namespace serialdev
