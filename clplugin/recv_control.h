#pragma once
// What a Camera Link receive thread shares with its port, and its bounded
// reads from the library.
#include <cstddef>
#include <cstdint>

#include "app/ports/cam_port.h"
#include "brevik.h"
#include "platform/event.h"

namespace clplugin {

// What a receive thread shares with its port.
struct RecvControl : RecvShare {
    platform::ManualResetEvent stop;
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
