#pragma once
// The serial channel of a Camera Link frame grabber as a port: opened through
// the setup library's safe open, read by one receive thread, written byte by
// byte through the vendor library's functions in the library record.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "app/ports/cam_port.h"
#include "brevik.h"
#include "platform/event.h"
#include "platform/worker_thread.h"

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
};

}  // namespace clplugin

class clPortCameraLink : public clCamPort {
public:
    static constexpr uint32_t kDefaultTimeoutMs = 1000;

    clPortCameraLink() = default;

    int Reset() override;
    int LoadSettings() override;
    int Init() override;
    void Term() override;
    // 0 connected; 1 already connected; 8 safe open; 10 rate; 11 receive
    // thread; 12 flush. From 10 on the serial port stays open.
    int Connect() override;
    void Disconnect() override;
    // 0 all bytes written; 1 nothing to send, not connected or a write failed.
    int SendData(const unsigned char* data, size_t length) override;
    int GetBaudRate() override;

    clCLSerDLLStat* DllStat = nullptr;  // not owned
    void* SerialRef = nullptr;
    uint32_t ReadTimeout = kDefaultTimeoutMs;
    uint32_t WriteTimeout = kDefaultTimeoutMs;
    CLSerPara SerPara{};

private:
    bool IsV11() const { return DllStat && DllStat->State >= kClSerStateV11; }
    void RecvThreadCL10(const std::shared_ptr<clplugin::RecvControl>& control, clSerialReadFunc read,
                        void* ref, uint32_t readTimeout);
    void RecvThreadCL11(const std::shared_ptr<clplugin::RecvControl>& control, clSerialReadFunc read,
                        clGetNumBytesAvailFunc avail, void* ref, int32_t bitsPerSecond,
                        uint32_t readTimeout);
    // Hands n bytes read by the thread to the buffer and the host; false once
    // the thread has been muted.
    bool Deliver(clplugin::RecvControl& control, const char* bytes, size_t n);
    // A receive thread that did not end: it keeps everything it may touch.
    void Abandon(clplugin::RecvControl& control);

    std::shared_ptr<clplugin::RecvControl> StopEvent;
    platform::WorkerThread RecvThread;
    // A send runs on the host's command thread; a disconnect stops it between
    // two bytes and closes the port only once it is out of the library.
    std::mutex sendLock_;
    std::atomic<bool> sendStop_{false};
    // Buffers that an abandoned thread's host call may still read.
    std::vector<std::vector<unsigned char>> retiredBuffers_;
};
