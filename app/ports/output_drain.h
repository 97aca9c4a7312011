#pragma once
// The end of a send on a serial device: waiting until the output queue has
// gone out on the line, or dropping it at the send time-out.
#include <chrono>

namespace serialdev {

using Clock = std::chrono::steady_clock;

// Milliseconds from now until deadline as poll() takes them: 0 once it has
// passed, never more than poll's largest time-out (a longer wait is made of
// several polls).
int PollTimeout(Clock::time_point deadline, Clock::time_point now);

// How the output queue of a descriptor is measured and dropped.
struct OutputQueue {
    int (*pending)(int fd);  // bytes not yet sent; -1 unknown
    bool (*drop)(int fd);
};
OutputQueue DeviceOutputQueue();

// Waits until the output queue of fd is empty: 0. 5 when the deadline
// passes first (the queue is dropped); 1 when the queue can't be measured or
// stopFd (if not -1) becomes readable.
int DrainOutput(int fd, int stopFd, Clock::time_point deadline, const OutputQueue& queue);

}  // namespace serialdev
