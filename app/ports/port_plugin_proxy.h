#pragma once
// The program's one port object: forwards every operation to the port table
// of the selected interface.
#include "app/ports/cam_port.h"

class clPortPlugIn : public clCamPort {
public:
    int LoadSettings() override;
    int Init() override;
    void Term() override;
    int Reserved() override;
    int Connect() override;
    void Disconnect() override;
    int SendData(const unsigned char* data, size_t length) override;
    int SetRecvCallback(RecvCallbackFunc fn, void* user) override;
    int SetTimeout(unsigned int ms) override;
    int GetTimeout(unsigned int* out) override;
    int IsConnected() override;
    int GetBaudRate() override;

    // Set only from a complete table (every entry present).
    const PortIF* Ops = nullptr;
};
