#pragma once
// The abstract serial port shared by the built-in COM port, the program's
// port proxy and the Camera Link port, with its receive ring.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/ports/lumora_plugin.h"
#include "platform/worker_thread.h"

class clCamCtrl;

// A pair of counters that its users set and advance by their own rules.
template <class T>
class clRing {
public:
    virtual ~clRing() = default;
    T Capacity = 0;
    T Position = 0;
};

// What a receive thread shares with its port besides its stop event. The
// thread holds its own reference, so one that outlives its port's
// disconnect still finds everything it touches.
struct RecvShare {
    // Held while the thread touches the port (its buffer, the host's
    // callback, the log). Once muted, the thread touches the port no more.
    std::timed_mutex deliver;
    std::atomic<bool> muted{false};
    // The port's buffer, kept while a muted thread's host call may read it.
    std::vector<unsigned char> retiredBuffer;
    // Called by the thread at its end and by a port that gives up on it:
    // true for the second, which closes the device.
    bool LastToLetGo() { return oneDone_.exchange(true); }

private:
    std::atomic<bool> oneDone_{false};
};

struct PortInfo {
    int32_t Index = -1;        // index of the port in its interface's list; -1 none
    std::string PortName;      // also the INI section of the port's parameters
    std::string FilePath;      // what the port opens
    std::string DisplayName;   // copy of PortName
    void Clear();
};

class clCamPort {
public:
    static constexpr int kRecvBufferSize = 3072;

    clCamPort();
    virtual ~clCamPort();
    clCamPort(const clCamPort&) = delete;
    clCamPort& operator=(const clCamPort&) = delete;

    virtual int Reset();
    virtual int LoadSettings() = 0;
    virtual int Init() = 0;
    virtual void Term() = 0;
    virtual int Reserved();
    virtual int Connect() = 0;
    virtual void Disconnect() = 0;
    virtual int SendData(const unsigned char* data, size_t length) = 0;
    virtual int SetRecvCallback(RecvCallbackFunc fn, void* user);
    virtual int SetTimeout(unsigned int ms);
    virtual int GetTimeout(unsigned int* out);
    virtual int IsConnected();
    virtual int GetBaudRate();

    int32_t Connected = 0;
    uint32_t Timeout = 0;
    clCamCtrl* Owner = nullptr;
    PortInfo Info;
    std::string InterfaceSection;
    std::vector<unsigned char> RecvBuffer;  // RecvBufferSize bytes once Init has run
    int32_t RecvBufferSize = 0;
    clRing<uint64_t> RecvRing;
    uint64_t RecvTotal = 0;
    RecvCallbackFunc RecvFunc = nullptr;
    void* RecvUser = nullptr;

protected:
    // Receive buffer handling shared by every port: Init allocates, Connect
    // clears, the receive thread reads each chunk at ChunkStart() (at most
    // ChunkRoom() bytes, so a chunk never passes the buffer's end) and hands
    // it on with ChunkReceived, Term frees.
    void AllocateRecvBuffer();
    void ClearRecvBuffer();
    unsigned char* ChunkStart();
    size_t ChunkRoom() const;
    void ChunkReceived(size_t n);
    void FreeRecvBuffer();
    void WriteLog(const std::string& text) const;  // to the owner's log, if any
    // Logs text and gives code: a failed step of Connect.
    int Fail(int code, const std::string& text) const;
    // Joins a receive thread that was told to stop (true also when none
    // runs). One that outlives the bound is detached and logged; the caller
    // keeps alive what it may still touch.
    bool JoinRecvThread(platform::WorkerThread& thread) const;
    // Mutes a receive thread that did not end: a chunk on its way to the
    // host is let finish; a host call that never returns keeps reading the
    // buffer, so the buffer goes with the thread.
    void MuteRecvThread(RecvShare& share);
};
