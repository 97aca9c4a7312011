#include "app/ports/port_comm.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "app/ports/cam_ctrl.h"
#include "app/ports/serial_device.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// An exclusive open: no second opener, in this process or another.
int OpenExclusive(const std::string& path) {
    if (path.empty()) return -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

clPortComm::~clPortComm() {
    // The host disconnects before the program ends; this only keeps a
    // forgotten descriptor from leaking.
    if (ComFile >= 0 && !recvThread_.Started()) ::close(ComFile);
}

int clPortComm::Reset() {
    ComFile = -1;
    Para = COMportPara{};
    Dcb = ParvexDeviceControl{};
    DtrControl = 0;
    stopEvent_.reset();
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
    stopEvent_ = std::make_unique<platform::PollableEvent>();
    AllocateRecvBuffer();
    return 0;
}

void clPortComm::Term() {
    stopEvent_.reset();
    FreeRecvBuffer();
}

int clPortComm::Connect() {
    if (Connected) return 1;
    ComFile = OpenExclusive(Info.FilePath);
    if (ComFile < 0) return Fail(8, "Open COM port Fail");
    Connected = 1;

    if (!serialdev::ReadControl(ComFile, Dcb)) return Fail(9, "GetCommState Fail");
    ParvexSetupDCB(&Para, &Dcb);
    // A negative rate would pass the unsigned record as a huge one.
    if (Para.BitsPerSecond <= 0 || !serialdev::WriteControl(ComFile, Dcb)) return Fail(10, "SetCommState Fail");
    if (!serialdev::Purge(ComFile)) return Fail(12, "PurgeComm Fail in Connect");

    if (!stopEvent_ || !stopEvent_->Valid()) return Fail(11, "SetupComm Fail");
    stopEvent_->Reset();
    ClearRecvBuffer();
    if (!recvThread_.Start([this] { RecvThreadProc(); })) return Fail(11, "Receive thread Fail");

    if (DtrControl == 1 && !serialdev::SetDtr(ComFile, true)) return Fail(14, "Set DTR  Fail");
    return 0;
}

void clPortComm::RecvThreadProc() {
    pollfd fds[2] = {{stopEvent_->Fd(), POLLIN, 0}, {ComFile, POLLIN, 0}};
    nfds_t watched = 2;
    for (;;) {
        if (::poll(fds, watched, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents & POLLIN) return;
        if (watched < 2) continue;
        const short r = fds[1].revents;
        bool gone = (r & (POLLHUP | POLLERR | POLLNVAL)) && !(r & POLLIN);
        if (r & POLLIN) {
            const ssize_t n = ::read(ComFile, ChunkStart(), ChunkRoom());
            if (n > 0)
                ChunkReceived(static_cast<size_t>(n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                gone = true;
        }
        // The device is gone (unplugged, hung up): wait only for the stop.
        if (gone) watched = 1;
    }
}

void clPortComm::Disconnect() {
    if (!Connected) return;
    if (DtrControl == 1) serialdev::SetDtr(ComFile, false);
    // The stop event also ends a send that waits for room or for the line.
    if (stopEvent_) stopEvent_->Set();
    const bool joined = JoinRecvThread(recvThread_);
    std::lock_guard sending(sendLock_);
    if (stopEvent_) stopEvent_->Reset();
    // A thread that did not end may still use the device: it stays open.
    if (joined) {
        serialdev::Purge(ComFile);
        ::close(ComFile);
    }
    ComFile = -1;
    Connected = 0;
}

int clPortComm::SendData(const unsigned char* data, size_t length) {
    std::lock_guard sending(sendLock_);
    if (ComFile < 0) return 1;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(Timeout);
    const int stopFd = stopEvent_ ? stopEvent_->Fd() : -1;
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
        const int left = MsLeft(deadline);
        if (left == 0) break;
        if (::poll(fds, stopFd >= 0 ? 2 : 1, left) > 0) {
            if (fds[1].revents & POLLIN) return 1;
            if (fds[0].revents & (POLLERR | POLLHUP)) return 1;
        }
    }
    // Sent means drained: the line may be held back by flow control.
    while (done == length) {
        const int pending = serialdev::OutputPending(ComFile);
        if (pending == 0) return 0;
        if (pending < 0) return 1;
        const int left = MsLeft(deadline);
        if (left == 0) break;
        pollfd stop{stopFd, POLLIN, 0};
        if (::poll(&stop, stopFd >= 0 ? 1 : 0, left < 2 ? left : 2) > 0) return 1;
    }
    serialdev::DropOutput(ComFile);
    return 5;
}

int clPortComm::GetBaudRate() { return Para.BitsPerSecond; }
