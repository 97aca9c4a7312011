#pragma once
// What a Camera Link receive thread shares with its port, and its bounded
// reads from the library.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "brevik.h"
#include "platform/event.h"

namespace clplugin {

// What a receive thread shares with its port. The thread holds its own
// reference, so a thread that outlives its port's disconnect still finds it.
struct RecvControl {
    platform::ManualResetEvent stop;
    // Held while a chunk goes into the port's buffer and to the host. Once
    // muted, the thread touches nothing of the port again and ends after the
    // library call it is in.
    std::timed_mutex deliver;
    std::atomic<bool> muted{false};
    // Set by the first of the two, the thread at its end and a disconnect
    // that gives up on it: the second closes the serial port.
    std::atomic<bool> oneDone{false};
    // The port's buffer, kept while a muted thread's host call may read it.
    std::vector<unsigned char> retiredBuffer;
};

// The longest single read the receive threads ask of the library: a stop
// is seen within it, well inside the join bound, whatever the operator's
// read time-out.
constexpr uint32_t kReadSliceMs = 2000;

// Reads up to n bytes within timeoutMs, in library calls of at most
// kReadSliceMs; a call that times out is followed by the next while time is
// left and no stop is asked. true when the library's last call succeeded;
// got is what arrived.
bool ReadWithin(const RecvControl& control, clSerialReadFunc read, void* ref, char* into, size_t n,
                uint32_t timeoutMs, size_t& got);

}  // namespace clplugin
