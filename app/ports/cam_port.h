#pragma once
// The abstract serial port shared by the built-in COM port, the program's
// port proxy and the Camera Link port, with its receive ring.
#include <cstddef>
#include <cstdint>
#include <memory>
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
};
