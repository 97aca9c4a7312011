#pragma once
// The program's own serial port: a terminal device on termios, with a
// receive thread that waits in poll() on the device and a stop event.
#include <memory>
#include <mutex>

#include "app/ports/cam_port.h"
#include "parvex.h"
#include "platform/event.h"
#include "platform/worker_thread.h"

namespace portcomm {

// What one connection's receive thread shares with its port.
struct RecvLink : RecvShare {
    int fd = -1;  // the device
    platform::PollableEvent stop;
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
