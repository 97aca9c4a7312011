/*
 * Runs a serial channel from open to close around one receive thread. Init must come before
 * Connect, because it creates the shared control and the buffer that Connect demands. Connect
 * picks one of two receive loops by the library's state; both read through ReadWithin and pass
 * bytes on through Deliver. Disconnect sets the stop event and joins the thread; if the join
 * fails, the port mutes the thread and leaves it to run out, and the shared control decides which
 * side closes the serial port.
 */
#include "clplugin/port_camera_link.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "app/ports/cam_ctrl.h"
#include "clplugin/cl_rates.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace {

// A thread that runs on after its port let go of it executes this module's
// code: the module must never be unloaded from then on.
void PinThisModule() {
    // The address of a static object lies inside this module, which is how the module's path is
    // found.
    static const char anchor = 0;
    const std::string path = platform::ModulePathOf(&anchor);
    // RTLD_NOLOAD only finds the copy already loaded, and RTLD_NODELETE marks it to stay mapped
    // even after the host's dlclose.
    if (!path.empty()) ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// The serial port of a thread that its port gave up on.
void CloseLeftPort(clplugin::RecvControl& control, clCLSerDLLStat* dll, void* ref) {
    // Both sides call this, the thread when its loop ends and the port in Abandon. After a normal
    // join only the thread has called it, and Disconnect does the close itself.
    if (control.LastToLetGo()) BrvkSafeSerialClose(dll, ref);
}

}  // namespace

clPortCameraLink::~clPortCameraLink() {
    // The module's log has gone before its port: nothing more is logged.
    Owner = nullptr;
    Disconnect();
}

// For a port that is not connected: the serial reference is forgotten here, not closed, and
// without StopEvent a later Disconnect would not stop the thread.
int clPortCameraLink::Reset() {
    DllStat = nullptr;
    SerialRef = nullptr;
    SerPara = CLSerPara{};
    StopEvent.reset();
    return clCamPort::Reset();
}

int clPortCameraLink::LoadSettings() {
    const platform::IniDocument ini = platform::IniDocument::Load(Owner ? Owner->IniPath : std::string());
    ReadTimeout = ini.GetInt(InterfaceSection, "Timeout one Read", kDefaultTimeoutMs);
    WriteTimeout = ini.GetInt(InterfaceSection, "Timeout one Write", kDefaultTimeoutMs);
    return 0;
}

// The serial parameters are looked up under the port's name, so Info.PortName must be set by then.
// Connect uses what was loaded here, so a changed INI file takes effect with the next Init.
int clPortCameraLink::Init() {
    LoadSettings();
    const std::u16string ini = platform::Utf8ToUtf16(Owner ? Owner->IniPath : std::string());
    const std::u16string portName = platform::Utf8ToUtf16(Info.PortName);
    BrvkLoadCLSerParaW(ini.c_str(), portName.c_str(), &SerPara);
    StopEvent = std::make_shared<clplugin::RecvControl>();
    AllocateRecvBuffer();
    return 0;
}

void clPortCameraLink::Term() {
    StopEvent.reset();
    FreeRecvBuffer();
}

int clPortCameraLink::Connect() {
    if (Connected) return 1;
    sendStop_ = false;
    int32_t clResult = 0;
    const int32_t r = BrvkSafeSerialInit(DllStat, static_cast<uint32_t>(Info.Index), &SerialRef, &clResult);
    if (r != 0 || clResult != 0) return Fail(8, platform::StrPrintf("SafeSerialInit = %d, %d", clResult, r));
    // Set before the remaining steps, because Disconnect returns at once on an unconnected port
    // and could not close one whose set-up failed with 10, 11 or 12.
    Connected = 1;

    const bool v11 = IsV11();
    if (v11) {
        uint32_t mask = 0;
        DllStat->clGetSupportedBaudRates(SerialRef, &mask);
        // A rate outside the table goes to the library as all bits set; a non-zero answer ends the
        // attempt with 10.
        int32_t e = DllStat->clSetBaudRate(SerialRef, clplugin::RateBitOf(SerPara.BitsPerSecond));
        if (e != 0) return Fail(10, platform::StrPrintf("clSetBaudRate = %d, %d", e, 10));
        e = DllStat->clFlushPort(SerialRef);
        if (e != 0) return Fail(12, platform::StrPrintf("clFlushPort in Connect = %d, %d", e, 12));
    }

    // Connect without Init: no event and no buffer to receive into.
    if (!StopEvent || RecvBuffer.empty()) return Fail(11, "Receive thread Fail");
    // The event has to be clear before the thread starts, since a set one would end either loop
    // before its first read.
    StopEvent->stop.Reset();
    ClearRecvBuffer();
    // The thread keeps its own copies: the record's pointers and the serial
    // reference stay valid while the port is open.
    const std::shared_ptr<clplugin::RecvControl> control = StopEvent;
    const clSerialReadFunc read = DllStat->clSerialRead;
    clCLSerDLLStat* const dll = DllStat;
    void* const ref = SerialRef;
    // Copied once, so a read time-out changed during a connection reaches only the next one.
    const uint32_t readTimeout = ReadTimeout;
    bool started;
    if (v11) {
        const clGetNumBytesAvailFunc avail = DllStat->clGetNumBytesAvail;
        const int32_t bitsPerSecond = SerPara.BitsPerSecond;
        // The lambda holds its own shared pointer to the control, which therefore lives on even
        // after Disconnect has given the port a new one.
        started = RecvThread.Start([=, this] {
            RecvThreadCL11(control, read, avail, ref, bitsPerSecond, readTimeout);
            CloseLeftPort(*control, dll, ref);
        });
    } else {
        started = RecvThread.Start([=, this] {
            RecvThreadCL10(control, read, ref, readTimeout);
            CloseLeftPort(*control, dll, ref);
        });
    }
    if (!started) return Fail(11, "Receive thread Fail");
    return 0;
}

// The muted check, the copy and the hand-over share one lock, so a mute taken under it cannot fall
// between them. The caller keeps n within the room left in the port's buffer.
bool clPortCameraLink::Deliver(clplugin::RecvControl& control, const char* bytes, size_t n) {
    std::lock_guard guard(control.deliver);
    if (control.muted) return false;
    std::memcpy(ChunkStart(), bytes, n);
    ChunkReceived(n);
    return true;
}

// Without a count of waiting bytes, this loop asks for a single byte and delivers it at once; a
// larger request could hold back early bytes until the time-out.
void clPortCameraLink::RecvThreadCL10(const std::shared_ptr<clplugin::RecvControl>& control,
                                      clSerialReadFunc read, void* ref, uint32_t readTimeout) {
    while (!control->stop.IsSet() && !control->muted) {
        char byte = 0;
        size_t got = 0;
        if (!clplugin::ReadWithin(*control, read, ref, &byte, 1, readTimeout, got) || got == 0) continue;
        if (!Deliver(*control, &byte, 1)) return;
    }
}

void clPortCameraLink::RecvThreadCL11(const std::shared_ptr<clplugin::RecvControl>& control,
                                      clSerialReadFunc read, clGetNumBytesAvailFunc avail, void* ref,
                                      int32_t bitsPerSecond, uint32_t readTimeout) {
    // The library reads into the thread's own chunk, never into the port.
    std::vector<char> chunk(static_cast<size_t>(kRecvBufferSize));
    while (!control->stop.IsSet() && !control->muted) {
        uint32_t waiting = 0;
        if (avail(ref, &waiting) != 0 || waiting == 0) {
            // Waiting on the stop event instead of sleeping lets a stop end the 10 ms pause early.
            control->stop.WaitFor(10);
            continue;
        }
        size_t room;
        {
            // The room belongs to the port, which a muted thread must no longer touch, so it is
            // read under the same lock as Deliver uses.
            std::lock_guard guard(control->deliver);
            if (control->muted) return;
            room = std::min(ChunkRoom(), chunk.size());
        }
        // With 300 bytes waiting and room for 100, this pass asks for 100 and the rest stays with
        // the library for the next pass.
        const size_t n = std::min<size_t>(waiting, room);
        size_t got = 0;
        if (!clplugin::ReadWithin(*control, read, ref, chunk.data(), n,
                                  clplugin::ChunkReadTimeout(n, bitsPerSecond, readTimeout), got) ||
            got == 0)
            continue;
        if (!Deliver(*control, chunk.data(), got)) return;
    }
}

void clPortCameraLink::Abandon(clplugin::RecvControl& control) {
    // Pinned first: the thread may return from the library at any moment, and the code it still
    // has to run must stay mapped.
    PinThisModule();
    MuteRecvThread(control);
    CloseLeftPort(control, DllStat, SerialRef);
}

void clPortCameraLink::Disconnect() {
    if (!Connected) return;
    // Raised before sendLock_ is taken, so a send in progress gives up after its current byte
    // instead of holding the lock for its whole length.
    sendStop_ = true;
    // Stays true when there is no StopEvent: no thread was started then, and the port is still
    // closed below.
    bool joined = true;
    if (StopEvent) {
        StopEvent->stop.Set();
        joined = JoinRecvThread(RecvThread);
        if (joined) {
            // Cleared so that the same control can serve another Connect without an Init between.
            StopEvent->stop.Reset();
        } else {
            Abandon(*StopEvent);
            // The left thread keeps its stop event set; the next connection
            // gets one of its own.
            StopEvent = std::make_shared<clplugin::RecvControl>();
        }
    }
    std::lock_guard sending(sendLock_);
    // A thread that did not end may still be inside the library with this
    // serial reference: it closes the port when it returns.
    if (joined) {
        if (IsV11()) {
            const int32_t e = DllStat->clFlushPort(SerialRef);
            if (e != 0) WriteLog(platform::StrPrintf("clFlushPort in Disconnect = %d", e));
        }
        BrvkSafeSerialClose(DllStat, SerialRef);
    }
    SerialRef = nullptr;
    Connected = 0;
}

int clPortCameraLink::SendData(const unsigned char* data, size_t length) {
    std::lock_guard sending(sendLock_);
    if (length == 0 || !Connected || !DllStat) return 1;
    const clSerialWriteFunc write = DllStat->clSerialWrite;
    for (size_t i = 0; i < length; ++i) {
        // A stopped send returns 1 although earlier bytes have already gone out.
        if (sendStop_) return 1;
        char byte = static_cast<char>(data[i]);
        uint32_t n = 1;
        const int32_t e = write(SerialRef, &byte, &n, WriteTimeout);
        if (e != 0) {
            WriteLog(platform::StrPrintf("clPortCameraLink::SendData = %d", e));
            return 1;
        }
        // With this pause after each byte, 100 bytes take at least 100 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

int clPortCameraLink::GetBaudRate() { return SerPara.BitsPerSecond; }
