#pragma once
// The COM port setup library: the serial ports of the machine, a port's
// parameters in an INI file, the COM port settings dialog, and the line
// settings that a serial port applies when it opens.
//
// Text: the ...W functions take and return UTF-16, the ...A functions UTF-8.
// Returned strings belong to the library and stay valid until the next
// ParvexEnumerationPorts or until the library is unloaded; copy them at once.
// Result codes: 0 done, 3 a required pointer is null.
#include <cstddef>
#include <cstdint>

#define PARVEX_API extern "C" __attribute__((visibility("default")))

#pragma pack(push, 4)

// The parameters of one COM port; the layout is fixed (seven signed 32-bit
// integers, 28 bytes).
struct COMportPara {
    int32_t BitsPerSecond;   // default 9600
    int32_t DataBits;        // default 8
    int32_t Parity;          // 0 none, 1 odd, 2 even
    int32_t StopBits;        // 0 one, 1 one and a half, 2 two
    int32_t FlowControl;     // 0 none, 1 Xon/Xoff, 2 RTS/CTS
    int32_t RecvBufferSize;  // bytes of the receive queue, default 3072
    int32_t SendBufferSize;  // bytes of the send queue, default 3072
};

// The line settings of an open serial device, as ParvexSetupDCB completes
// them. The port reads the device's current settings into the record,
// lets ParvexSetupDCB set the fields from a COMportPara, and applies the
// record to the device. ParvexSetupDCB changes no field it is not told to.
struct ParvexDeviceControl {
    uint32_t BaudRate;    // bits per second
    uint8_t ByteSize;     // data bits per character (5 to 8 usable)
    uint8_t Parity;       // PARVEX_PARITY_*
    uint8_t StopBits;     // PARVEX_STOPBITS_*
    uint8_t OutxCtsFlow;  // 1: sending waits while CTS is low
    uint8_t OutX;         // 1: sending stops on XOFF, goes on at XON
    uint8_t InX;          // 1: XOFF is sent when the receive side is full, XON when it empties
    uint8_t RtsControl;   // PARVEX_RTS_CONTROL_*
    uint8_t DtrControl;   // PARVEX_DTR_CONTROL_*; left as the caller filled it
};

#pragma pack(pop)

enum {
    PARVEX_PARITY_NONE = 0,
    PARVEX_PARITY_ODD = 1,
    PARVEX_PARITY_EVEN = 2,
    PARVEX_STOPBITS_ONE = 0,
    PARVEX_STOPBITS_ONE_AND_HALF = 1,
    PARVEX_STOPBITS_TWO = 2,
    PARVEX_RTS_CONTROL_DISABLE = 0,    // RTS held low
    PARVEX_RTS_CONTROL_ENABLE = 1,     // RTS held high
    PARVEX_RTS_CONTROL_HANDSHAKE = 2,  // RTS follows the receive side (hardware flow control)
    PARVEX_DTR_CONTROL_DISABLE = 0,    // DTR held low
    PARVEX_DTR_CONTROL_ENABLE = 1,     // DTR held high
};

static_assert(sizeof(COMportPara) == 28);
static_assert(offsetof(COMportPara, BitsPerSecond) == 0);
static_assert(offsetof(COMportPara, DataBits) == 4);
static_assert(offsetof(COMportPara, Parity) == 8);
static_assert(offsetof(COMportPara, StopBits) == 12);
static_assert(offsetof(COMportPara, FlowControl) == 16);
static_assert(offsetof(COMportPara, RecvBufferSize) == 20);
static_assert(offsetof(COMportPara, SendBufferSize) == 24);
static_assert(sizeof(ParvexDeviceControl) == 12);
static_assert(offsetof(ParvexDeviceControl, ByteSize) == 4);
static_assert(offsetof(ParvexDeviceControl, RtsControl) == 10);

// Sets the language of the library's texts: English when "Force English" of
// section "Internationalize" in the INI file is not 0 or the user's interface
// language is not Japanese. A null path reads no file.
PARVEX_API void ParvexInitW(const char16_t* iniFile);
PARVEX_API void ParvexInitA(const char* iniFile);  // null: the empty path

// Index of the first port whose name equals portName exactly; -1 for none or null.
PARVEX_API int ParvexGetIndexW(const char16_t* portName);
PARVEX_API int ParvexGetIndexA(const char* portName);
PARVEX_API int ParvexGetNumOfPorts(void);

// Port name relative to /dev ("ttyUSB0", "pts/5"), device path ("/dev/ttyUSB0")
// and description ("" when none); null when the index is out of range.
PARVEX_API const char16_t* ParvexGetPortNameW(int index);
PARVEX_API const char* ParvexGetPortNameA(int index);
PARVEX_API const char16_t* ParvexGetFileNameW(int index);
PARVEX_API const char* ParvexGetFileNameA(int index);
PARVEX_API const char16_t* ParvexGetDescriptionW(int index);
PARVEX_API const char* ParvexGetDescriptionA(int index);

// One section per port in the caller's INI file. The W forms refuse a null
// argument (3); ParvexLoadCOMportParaW with only the section null still
// fills the record with the defaults. The A forms take null strings as empty.
PARVEX_API int ParvexLoadCOMportParaW(const char16_t* iniFile, const char16_t* section,
                                      COMportPara* para);
PARVEX_API int ParvexLoadCOMportParaA(const char* iniFile, const char* section, COMportPara* para);
PARVEX_API int ParvexSaveCOMportParaW(const char16_t* iniFile, const char16_t* section,
                                      const COMportPara* para);
PARVEX_API int ParvexSaveCOMportParaA(const char* iniFile, const char* section,
                                      const COMportPara* para);

// Runs the COM port settings dialog on the calling thread, which must be the
// thread of the process's QApplication. *endCode: 1 OK (the record is then
// the edited one and ParvexGetLastSelect reports the chosen port), 2 cancel,
// -1 the dialog could not be shown. A non-zero lockPort keeps the port.
// The INI file is neither read nor written.
PARVEX_API int ParvexSettingDlgExW(const char16_t* iniFile, const char16_t* section,
                                   const char16_t* currentPort, COMportPara* para,
                                   intptr_t* endCode, int lockPort);
PARVEX_API int ParvexSettingDlgExA(const char* iniFile, const char* section,
                                   const char* currentPort, COMportPara* para,
                                   intptr_t* endCode, int lockPort);
// Index of the port chosen in the last dialog ended with OK; -1 before any.
PARVEX_API int ParvexGetLastSelect(int* lastSelect);

// Sets speed, data bits, parity, stop bits and the flow-control fields of
// the record from the parameters; every other field stays as it was.
PARVEX_API int ParvexSetupDCB(const COMportPara* para, ParvexDeviceControl* control);

// Builds the port list again; strings handed out before become invalid.
PARVEX_API void ParvexEnumerationPorts(void);
