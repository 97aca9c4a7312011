/*
 * Holds what the serial ports have in common: default settings, the receive buffer, logging, and
 * the handling of a receive thread that will not end. A received chunk is written at ChunkStart,
 * limited by ChunkRoom, and ChunkReceived then moves the position on and calls the host.
 */
#include "app/ports/cam_port.h"

#include <algorithm>
#include <chrono>

#include "app/ports/cam_ctrl.h"
#include "app/ports/simple_log.h"

void PortInfo::Clear() {
    Index = -1;
    PortName.clear();
    FilePath.clear();
    DisplayName.clear();
}

clCamPort::clCamPort() { Info.Clear(); }

clCamPort::~clCamPort() = default;

// Leaves Owner, Info and the buffer's memory alone.
int clCamPort::Reset() {
    Connected = 0;
    InterfaceSection.clear();
    RecvBufferSize = 0;
    RecvFunc = nullptr;
    RecvUser = nullptr;
    Timeout = 20000;
    return 0;
}

int clCamPort::Reserved() { return 0; }

int clCamPort::SetRecvCallback(RecvCallbackFunc fn, void* user) {
    // A null callback is refused with 3 and the one already set stays in force.
    if (!fn) return 3;
    RecvFunc = fn;
    RecvUser = user;
    return 0;
}

int clCamPort::SetTimeout(unsigned int ms) {
    Timeout = ms;
    return 0;
}

int clCamPort::GetTimeout(unsigned int* out) {
    if (!out) return 3;
    *out = Timeout;
    return 0;
}

int clCamPort::IsConnected() { return Connected; }

int clCamPort::GetBaudRate() { return 0; }

void clCamPort::AllocateRecvBuffer() {
    RecvBuffer.assign(kRecvBufferSize, 0);
    RecvBufferSize = kRecvBufferSize;
    RecvRing.Capacity = static_cast<uint64_t>(RecvBufferSize);
    RecvRing.Position = 0;
}

void clCamPort::ClearRecvBuffer() {
    std::fill(RecvBuffer.begin(), RecvBuffer.end(), 0);
    RecvRing.Position = 0;
    RecvTotal = 0;
}

unsigned char* clCamPort::ChunkStart() { return RecvBuffer.data() + RecvRing.Position; }

size_t clCamPort::ChunkRoom() const {
    // FreeRecvBuffer leaves the capacity set, so the empty buffer is tested separately.
    if (RecvBuffer.empty() || RecvRing.Position >= RecvRing.Capacity) return 0;
    return static_cast<size_t>(RecvRing.Capacity - RecvRing.Position);
}

void clCamPort::ChunkReceived(size_t n) {
    if (n == 0 || RecvRing.Capacity == 0) return;
    // The host gets the place before the move. At position 3000 of 3072 there is room for 72
    // bytes; once they are received, the position wraps to 0.
    const uint64_t start = RecvRing.Position;
    RecvRing.Position = (start + n) % RecvRing.Capacity;
    RecvTotal += n;
    if (RecvFunc) RecvFunc(RecvBuffer.data() + start, static_cast<unsigned int>(n), RecvUser);
}

void clCamPort::FreeRecvBuffer() {
    RecvBuffer.clear();
    // clear alone would keep the memory allocated.
    RecvBuffer.shrink_to_fit();
}

void clCamPort::WriteLog(const std::string& text) const {
    if (Owner && Owner->Log) Owner->Log->Write(text);
}

int clCamPort::Fail(int code, const std::string& text) const {
    WriteLog(text);
    return code;
}

bool clCamPort::JoinRecvThread(platform::WorkerThread& thread) const {
    if (!thread.Started() || thread.Join()) return true;
    WriteLog("Receive thread did not end");
    return false;
}

void clCamPort::MuteRecvThread(RecvShare& share) {
    // A deadline on the system clock: the steady-clock form locks through a
    // call that ThreadSanitizer does not see, which hides every ordering the
    // lock gives from the race checks of the tests.
    const bool idle =
        share.deliver.try_lock_until(std::chrono::system_clock::now() + std::chrono::seconds(1));
    // Set before the lock is released, so a thread that takes the lock next already finds itself
    // muted.
    share.muted = true;
    if (idle)
        share.deliver.unlock();
    else
        share.retiredBuffer = std::move(RecvBuffer);
}
