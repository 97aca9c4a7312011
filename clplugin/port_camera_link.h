#pragma once
// The serial channel of a Camera Link frame grabber as a port: opened through
// the setup library's safe open, read by one receive thread, written byte by
// byte through the vendor library's functions in the library record.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "app/ports/cam_port.h"
#include "brevik.h"
#include "clplugin/recv_control.h"
#include "platform/event.h"
#include "platform/worker_thread.h"

class clPortCameraLink : public clCamPort {
public:
    static constexpr uint32_t kDefaultTimeoutMs = 1000;

    clPortCameraLink() = default;
    // A port that goes while connected (the plug-in is unloaded) stops its
    // receive thread first.
    ~clPortCameraLink() override;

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
    // A receive thread that did not end: it keeps everything it may touch
    // and closes the serial port when it returns from the library.
    void Abandon(clplugin::RecvControl& control);

    std::shared_ptr<clplugin::RecvControl> StopEvent;
    platform::WorkerThread RecvThread;
    // A send runs on the host's command thread; a disconnect stops it between
    // two bytes and closes the port only once it is out of the library.
    std::mutex sendLock_;
    std::atomic<bool> sendStop_{false};
};
