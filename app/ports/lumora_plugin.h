#pragma once
// The contract between the program and a port interface (built in or a
// plug-in file "Lumora*.so" exporting GetLumoraInterfaceW). Layouts are fixed.
#include <cstddef>
#include <cstdint>

extern "C" {

typedef void (*RecvCallbackFunc)(const unsigned char* data, unsigned int length, void* user);

#pragma pack(push, 4)
struct PlugInHostInfo {
    uint64_t MainWnd;             // zero: the host's window does not exist yet
    uint8_t Reserved[36];         // zero
    uint32_t FirstRecvTimeout;    // ms until the first byte of a reply
    uint32_t NextRecvTimeout;     // ms between two bytes of a reply
    uint32_t SendTimeout;         // ms a write may take
    const char16_t* AppDir;       // program folder, trailing '/'
    const char16_t* IniPath;      // the host's instance INI file
    const char16_t* CommSection;  // "CAMERA_COMM_Ch00"
};

struct PortIF {
    int (*Init)();
    void (*Term)();
    int (*Connect)();
    void (*Disconnect)();
    int (*SendData)(const unsigned char* data, size_t length);
    int (*SetRecvCallback)(RecvCallbackFunc fn, void* user);
    int (*SetTimeout)(unsigned int ms);
    int (*GetTimeout)(unsigned int* out);
    int (*IsConnected)();
    int (*GetBaudRate)();
};

struct PlugInIF {
    int (*IsAvailable)();
    const char16_t* (*GetInterfaceName)();
    int (*SettingDlg)();
    const char16_t* (*GetPortName)();
    const PortIF* (*GetSelectedPortIF)();
};
#pragma pack(pop)

typedef const PlugInIF* (*GetLumoraInterfaceWFunc)(const PlugInHostInfo* host);

}  // extern "C"

static_assert(sizeof(PlugInHostInfo) == 80);
static_assert(offsetof(PlugInHostInfo, MainWnd) == 0);
static_assert(offsetof(PlugInHostInfo, Reserved) == 8);
static_assert(offsetof(PlugInHostInfo, FirstRecvTimeout) == 44);
static_assert(offsetof(PlugInHostInfo, NextRecvTimeout) == 48);
static_assert(offsetof(PlugInHostInfo, SendTimeout) == 52);
static_assert(offsetof(PlugInHostInfo, AppDir) == 56);
static_assert(offsetof(PlugInHostInfo, IniPath) == 64);
static_assert(offsetof(PlugInHostInfo, CommSection) == 72);
static_assert(sizeof(PortIF) == 10 * sizeof(void*));
static_assert(offsetof(PortIF, SendData) == 4 * sizeof(void*));
static_assert(offsetof(PortIF, GetBaudRate) == 9 * sizeof(void*));
static_assert(sizeof(PlugInIF) == 5 * sizeof(void*));
static_assert(offsetof(PlugInIF, GetSelectedPortIF) == 4 * sizeof(void*));

// Every entry of a table present: the host never calls a null entry.
inline bool PlugInTableComplete(const PlugInIF* t) {
    return t && t->IsAvailable && t->GetInterfaceName && t->SettingDlg && t->GetPortName &&
           t->GetSelectedPortIF;
}
inline bool PortTableComplete(const PortIF* t) {
    return t && t->Init && t->Term && t->Connect && t->Disconnect && t->SendData &&
           t->SetRecvCallback && t->SetTimeout && t->GetTimeout && t->IsConnected &&
           t->GetBaudRate;
}
