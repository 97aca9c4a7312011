#pragma once
// The ten port entries of an interface module, each acting on the module's
// one port object; Connect first takes the host's send time-out.
#include "app/ports/lumora_plugin.h"

template <auto& Port, const PlugInHostInfo* const& Host>
struct SinglePortTable {
    static int Init() { return Port.Init(); }
    static void Term() { Port.Term(); }
    static int Connect() {
        if (Host) Port.Timeout = Host->SendTimeout;
        return Port.Connect();
    }
    static void Disconnect() { Port.Disconnect(); }
    static int SendData(const unsigned char* data, size_t length) { return Port.SendData(data, length); }
    static int SetRecvCallback(RecvCallbackFunc fn, void* user) { return Port.SetRecvCallback(fn, user); }
    static int SetTimeout(unsigned int ms) { return Port.SetTimeout(ms); }
    static int GetTimeout(unsigned int* out) { return Port.GetTimeout(out); }
    static int IsConnected() { return Port.IsConnected(); }
    static int GetBaudRate() { return Port.GetBaudRate(); }

    static PortIF Make() {
        return {Init, Term, Connect, Disconnect, SendData, SetRecvCallback, SetTimeout, GetTimeout, IsConnected,
                GetBaudRate};
    }
};
