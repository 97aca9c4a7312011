#pragma once
// The program's own serial port: a terminal device on termios, with a
// receive thread that waits in poll() on the device and a stop event.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "app/ports/cam_port.h"
#include "parvex.h"
#include "platform/event.h"
#include "platform/worker_thread.h"

namespace portcomm {

// What one connection's receive thread shares with its port. The thread
// holds its own reference, so one that outlives its port's disconnect (the
// host's callback did not return) still finds everything it touches.
struct RecvLink {
    int fd = -1;                // the device
    platform::PollableEvent stop;
    // Held while the thread touches the port (its buffer, the host's
    // callback, the log). Once muted, the thread touches the port no more.
    std::timed_mutex deliver;
    std::atomic<bool> muted{false};
    // Set by the first of the two, the thread at its end and a disconnect
    // that gives up on it: the second closes the device.
    std::atomic<bool> oneDone{false};
    // The port's buffer, kept while a muted thread's host call may read it.
    std::vector<unsigned char> retiredBuffer;
};

}  // namespace portcomm

class clPortComm : public clCamPort {
public:
    clPortComm() = default;
    // A port that goes while connected stops its receive thread first.
    ~clPortComm() override;

    int Reset() override;
    int LoadSettings() override;
    int Init() override;
    void Term() override;
    // 0 connected; 1 already connected; 8 open; 9 read settings; 10 refused
    // settings; 11 receive thread; 12 purge; 14 DTR.
    int Connect() override;
    void Disconnect() override;
    // 0 sent (the output queue drained); 5 time-out (unsent bytes dropped);
    // 1 write error or stopped by a disconnect.
    int SendData(const unsigned char* data, size_t length) override;
    int GetBaudRate() override;

    int ComFile = -1;
    COMportPara Para{};
    ParvexDeviceControl Dcb{};
    int32_t DtrControl = 0;

private:
    void RecvThreadProc(const std::shared_ptr<portcomm::RecvLink>& link);
    // A receive thread that did not end: it keeps what it may still touch
    // and closes the device when it ends.
    void Abandon(portcomm::RecvLink& link);

    std::shared_ptr<portcomm::RecvLink> link_;
    // A send runs on the host's command thread while the host may
    // disconnect: the device stays open until the send has let go of it.
    std::mutex sendLock_;
    platform::WorkerThread recvThread_;
};
