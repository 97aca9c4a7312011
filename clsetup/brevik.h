#pragma once
// Public interface of libBrevik.so, the Camera Link serial setup library:
// the records shared with its callers and the exported functions.
// W functions take UTF-16 (char16_t) text, A functions UTF-8 text.
#include <cstddef>
#include <cstdint>

#define BRVK_API __attribute__((visibility("default")))

extern "C" {

// Functions of a Camera Link serial library (results: 0 no error, else the
// library's error code).
typedef int32_t (*clSerialInitFunc)(uint32_t serialIndex, void** serialRef);
typedef int32_t (*clSerialReadFunc)(void* serialRef, char* buffer, uint32_t* numBytes,
                                    uint32_t timeoutMs);
typedef int32_t (*clSerialWriteFunc)(void* serialRef, char* buffer, uint32_t* numBytes,
                                     uint32_t timeoutMs);
typedef void (*clSerialCloseFunc)(void* serialRef);
typedef int32_t (*clFlushPortFunc)(void* serialRef);
typedef int32_t (*clGetErrorTextFunc)(int32_t errorCode, char* text, uint32_t* textSize);
typedef int32_t (*clGetManufacturerInfoFunc)(char* text, uint32_t* textSize, uint32_t* version);
typedef int32_t (*clGetNumBytesAvailFunc)(void* serialRef, uint32_t* numBytes);
typedef int32_t (*clGetNumSerialPortsFunc)(uint32_t* numPorts);
typedef int32_t (*clGetSerialPortIdentifierFunc)(uint32_t serialIndex, char* text,
                                                 uint32_t* textSize);
typedef int32_t (*clGetSupportedBaudRatesFunc)(void* serialRef, uint32_t* baudRates);
typedef int32_t (*clSetBaudRateFunc)(void* serialRef, uint32_t baudRate);

// Values of clCLSerDLLStat::State.
enum {
    kClSerStateUnusable = 1,  // new, loading, or the last load failed
    kClSerStateV10 = 2,       // clSerialInit, clSerialRead, clSerialWrite, clSerialClose
    kClSerStateV11 = 3,       // all twelve functions
};

// One Camera Link serial library, owned by libBrevik.so and valid until it is
// unloaded. Callers may read State, NumPorts and HasSetBaudRate at any time;
// the function pointers only between a BrvkSafeSerialInit that returned 0 and
// the matching BrvkSafeSerialClose.
struct clCLSerDLLStat {
    int32_t OpenCount;   // ports opened through BrvkSafeSerialInit, not closed yet
    void* Semaphore;     // owned by the library; serialises safe open and close
    int32_t PrevCount;   // written on every release of Semaphore; nobody reads it
    int32_t State;       // kClSerState...
    int32_t NumPorts;    // clGetNumSerialPorts at the last load, -1 when not reported
    int32_t HasSetBaudRate;  // 1 when the last load found all twelve functions
    void* Module;        // the loaded library, null while not loaded
    clSerialInitFunc clSerialInit;
    clSerialReadFunc clSerialRead;
    clSerialWriteFunc clSerialWrite;
    clSerialCloseFunc clSerialClose;
    clFlushPortFunc clFlushPort;
    clGetErrorTextFunc clGetErrorText;
    clGetManufacturerInfoFunc clGetManufacturerInfo;
    clGetNumBytesAvailFunc clGetNumBytesAvail;
    clGetNumSerialPortsFunc clGetNumSerialPorts;
    clGetSerialPortIdentifierFunc clGetSerialPortIdentifier;
    clGetSupportedBaudRatesFunc clGetSupportedBaudRates;
    clSetBaudRateFunc clSetBaudRate;
    const char16_t* Path;  // the path exactly as it was asked for (zero-terminated)
};

enum { kClDllPathUnits = 260 };

#pragma pack(push, 4)
// The chosen Camera Link port: library path and serial index.
struct CLSettingParaW {
    char16_t DllPath[kClDllPathUnits];  // zero-terminated; empty when none is chosen
    int32_t SerialIndex;
};

struct CLSettingParaA {
    char DllPath[kClDllPathUnits];  // UTF-8, zero-terminated
    int32_t SerialIndex;
};

// Serial parameters of one Camera Link port.
struct CLSerPara {
    int32_t Reserved;       // never read or written by the library
    int32_t BitsPerSecond;  // default 9600
};
#pragma pack(pop)

BRVK_API void BrvkInitW(const char16_t* iniPath);
BRVK_API void BrvkInitA(const char* iniPath);

BRVK_API int32_t BrvkLoadCLSettingParaW(const char16_t* iniPath, const char16_t* section,
                                        CLSettingParaW* out);
BRVK_API int32_t BrvkLoadCLSettingParaA(const char* iniPath, const char* section,
                                        CLSettingParaA* out);
BRVK_API int32_t BrvkSaveCLSettingParaW(const char16_t* iniPath, const char16_t* section,
                                        const CLSettingParaW* in);
BRVK_API int32_t BrvkSaveCLSettingParaA(const char* iniPath, const char* section,
                                        const CLSettingParaA* in);

// "<file name without folder and extension>_dll_<index, at least 2 digits>".
BRVK_API int32_t BrvkGenerateCLPortNameW(const char16_t* dllPath, int32_t serialIndex,
                                         char16_t* out, int32_t capacity);
BRVK_API int32_t BrvkGenerateCLPortNameA(const char* dllPath, int32_t serialIndex, char* out,
                                         int32_t capacity);

BRVK_API int32_t BrvkLoadCLSerParaW(const char16_t* iniPath, const char16_t* portName,
                                    CLSerPara* out);
BRVK_API int32_t BrvkLoadCLSerParaA(const char* iniPath, const char* portName, CLSerPara* out);
BRVK_API int32_t BrvkSaveCLSerParaW(const char16_t* iniPath, const char16_t* portName,
                                    const CLSerPara* in);
BRVK_API int32_t BrvkSaveCLSerParaA(const char* iniPath, const char* portName,
                                    const CLSerPara* in);

// Runs the Camera Link settings dialog; *dlgResult: 1 OK, 2 Cancel, -1 not shown.
BRVK_API int32_t BrvkSettingDlgExW(const char16_t* iniPath, const char16_t* section,
                                   const CLSettingParaW* current, CLSerPara* io,
                                   intptr_t* dlgResult, int32_t lockPort);
BRVK_API int32_t BrvkSettingDlgExA(const char* iniPath, const char* section,
                                   const CLSettingParaA* current, CLSerPara* io,
                                   intptr_t* dlgResult, int32_t lockPort);
BRVK_API int32_t BrvkGetLastSelectW(CLSettingParaW* out);
BRVK_API int32_t BrvkGetLastSelectA(CLSettingParaA* out);

// The record of the library at exactly this path (tested the first time it
// is asked for); null when the path names no usable Camera Link serial library.
BRVK_API clCLSerDLLStat* BrvkGetDLLStatW(const char16_t* dllPath);
BRVK_API clCLSerDLLStat* BrvkGetDLLStatA(const char* dllPath);

// 0 open; 1 clSerialInit failed (its code in *clResult); 3 a null argument or
// the library failed to load; 5 the library is busy for more than 3000 ms.
BRVK_API int32_t BrvkSafeSerialInit(clCLSerDLLStat* dll, uint32_t serialIndex, void** serialRef,
                                    int32_t* clResult);
BRVK_API void BrvkSafeSerialClose(clCLSerDLLStat* dll, void* serialRef);

}  // extern "C"

static_assert(sizeof(void*) == 8, "the shared records are laid out for 64-bit builds");
static_assert(offsetof(clCLSerDLLStat, OpenCount) == 0);
static_assert(offsetof(clCLSerDLLStat, Semaphore) == 8);
static_assert(offsetof(clCLSerDLLStat, PrevCount) == 16);
static_assert(offsetof(clCLSerDLLStat, State) == 20);
static_assert(offsetof(clCLSerDLLStat, NumPorts) == 24);
static_assert(offsetof(clCLSerDLLStat, HasSetBaudRate) == 28);
static_assert(offsetof(clCLSerDLLStat, Module) == 32);
static_assert(offsetof(clCLSerDLLStat, clSerialInit) == 40);
static_assert(offsetof(clCLSerDLLStat, clSerialClose) == 64);
static_assert(offsetof(clCLSerDLLStat, clGetNumSerialPorts) == 104);
static_assert(offsetof(clCLSerDLLStat, clSetBaudRate) == 128);
static_assert(offsetof(clCLSerDLLStat, Path) == 136);
static_assert(sizeof(clCLSerDLLStat) == 144);
static_assert(offsetof(CLSettingParaW, SerialIndex) == 520);
static_assert(sizeof(CLSettingParaW) == 524);
static_assert(offsetof(CLSettingParaA, SerialIndex) == 260);
static_assert(sizeof(CLSettingParaA) == 264);
static_assert(offsetof(CLSerPara, BitsPerSecond) == 4);
static_assert(sizeof(CLSerPara) == 8);
