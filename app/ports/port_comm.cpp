#include "app/ports/port_comm.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "app/ports/cam_ctrl.h"
#include "app/ports/output_drain.h"
#include "app/ports/serial_device.h"
#include "platform/ini.h"
#include "platform/text.h"

using serialdev::Clock;

clPortComm::~clPortComm() { Disconnect(); }

int clPortComm::Reset() {
    ComFile = -1;
    Para = COMportPara{};
    Dcb = ParvexDeviceControl{};
    DtrControl = 0;
    return clCamPort::Reset();
}

int clPortComm::LoadSettings() {
    const std::string ini = Owner ? Owner->IniPath : std::string();
    DtrControl = platform::IniReadInt(ini, InterfaceSection, "DTR Control", 0) != 0 ? 1 : 0;
    return 0;
}

int clPortComm::Init() {
    LoadSettings();
    const std::u16string ini = platform::Utf8ToUtf16(Owner ? Owner->IniPath : std::string());
    const std::u16string section = platform::Utf8ToUtf16(Info.PortName);
    ParvexLoadCOMportParaW(ini.c_str(), section.c_str(), &Para);
    AllocateRecvBuffer();
    return 0;
}

void clPortComm::Term() { FreeRecvBuffer(); }

int clPortComm::Connect() {
    if (Connected) return 1;
    ComFile = serialdev::OpenExclusive(Info.FilePath);
    if (ComFile < 0) return Fail(8, "Open COM port Fail");
    Connected = 1;

    if (!serialdev::ReadControl(ComFile, Dcb)) return Fail(9, "GetCommState Fail");
    ParvexSetupDCB(&Para, &Dcb);
    // A negative rate would pass the unsigned record as a huge one.
    if (Para.BitsPerSecond <= 0 || !serialdev::WriteControl(ComFile, Dcb)) return Fail(10, "SetCommState Fail");
    if (!serialdev::Purge(ComFile)) return Fail(12, "PurgeComm Fail in Connect");

    // Every connection has a stop event of its own: one that an abandoned
    // thread still waits for is never reset.
    auto link = std::make_shared<portcomm::RecvLink>();
    if (!link->stop.Valid() || RecvBuffer.empty()) return Fail(11, "SetupComm Fail");
    link->fd = ComFile;
    ClearRecvBuffer();
    {
        std::lock_guard sending(sendLock_);
        link_ = link;
    }
    if (!recvThread_.Start([this, link] { RecvThreadProc(link); })) return Fail(11, "Receive thread Fail");

    if (DtrControl == 1 && !serialdev::SetDtr(ComFile, true)) return Fail(14, "Set DTR  Fail");
    return 0;
}

void clPortComm::RecvThreadProc(const std::shared_ptr<portcomm::RecvLink>& link) {
    pollfd fds[2] = {{link->stop.Fd(), POLLIN, 0}, {link->fd, POLLIN, 0}};
    nfds_t watched = 2;
    for (;;) {
        if (::poll(fds, watched, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents & POLLIN) break;
        if (watched < 2) continue;
        const short r = fds[1].revents;
        bool gone = (r & (POLLHUP | POLLERR | POLLNVAL)) && !(r & POLLIN);
        std::lock_guard guard(link->deliver);
        if (link->muted) break;
        if (r & POLLIN) {
            const ssize_t n = ::read(link->fd, ChunkStart(), ChunkRoom());
            if (n > 0)
                ChunkReceived(static_cast<size_t>(n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                gone = true;
        }
        // The device is gone (unplugged, hung up): say so once, then wait
        // only for the stop.
        if (gone) {
            WriteLog("COM port hung up");
            watched = 1;
        }
    }
    if (link->LastToLetGo()) serialdev::Close(link->fd);
}

void clPortComm::Abandon(portcomm::RecvLink& link) {
    MuteRecvThread(link);
    // The thread may use the device until it ends: it closes it then.
    if (link.LastToLetGo()) serialdev::Close(link.fd);
}

void clPortComm::Disconnect() {
    if (!Connected) return;
    if (DtrControl == 1) serialdev::SetDtr(ComFile, false);
    bool joined = true;
    if (link_) {
        // The stop event also ends a send that waits for room or for the line.
        link_->stop.Set();
        joined = JoinRecvThread(recvThread_);
        if (!joined) Abandon(*link_);
    }
    std::lock_guard sending(sendLock_);
    if (joined) {
        serialdev::Purge(ComFile);
        serialdev::Close(ComFile);
    }
    link_.reset();
    ComFile = -1;
    Connected = 0;
}

int clPortComm::SendData(const unsigned char* data, size_t length) {
    std::lock_guard sending(sendLock_);
    if (ComFile < 0) return 1;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(Timeout);
    const int stopFd = link_ ? link_->stop.Fd() : -1;
    // Write everything, waiting for room while the queue is full.
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(ComFile, data + done, length - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return 1;
        pollfd fds[2] = {{ComFile, POLLOUT, 0}, {stopFd, POLLIN, 0}};
        const int left = serialdev::PollTimeout(deadline, Clock::now());
        if (left == 0) {
            serialdev::DropOutput(ComFile);
            return 5;
        }
        if (::poll(fds, stopFd >= 0 ? 2 : 1, left) > 0) {
            if (fds[1].revents & POLLIN) return 1;
            if (fds[0].revents & (POLLERR | POLLHUP)) return 1;
        }
    }
    // Sent means drained: the line may be held back by flow control.
    return serialdev::DrainOutput(ComFile, stopFd, deadline, serialdev::DeviceOutputQueue());
}

int clPortComm::GetBaudRate() { return Para.BitsPerSecond; }
