#pragma once
// The registry of Camera Link serial libraries: one record per path asked
// for, tested once, loaded only while one of its serial ports is open.
#include <cstdint>
#include <vector>

#include "clsetup/brevik.h"

namespace brevik {

// Results of LoadCLSerDLL.
enum : int32_t { kLoadDone = 0, kLoadFailed = 1, kLoadV10Missing = 7 };

class clCLSerDLLMgr {
public:
    clCLSerDLLMgr() = default;
    // Unloads every library without an open port; a library with open ports
    // stays loaded with its record, since a receive thread may still run in
    // it, and so does one whose open or close is under way.
    virtual ~clCLSerDLLMgr();
    clCLSerDLLMgr(const clCLSerDLLMgr&) = delete;
    clCLSerDLLMgr& operator=(const clCLSerDLLMgr&) = delete;

    // The record of exactly this path, tested and registered the first time;
    // null for a null or empty path or a file without the first-version set.
    // Called from one thread at a time.
    clCLSerDLLStat* GetDLLStat(const char16_t* path);

private:
    std::vector<clCLSerDLLStat*> records_;
};

// Loads the record's library and resolves its functions (kLoad...).
int32_t LoadCLSerDLL(clCLSerDLLStat* dll);

int32_t SafeSerialInit(clCLSerDLLStat* dll, uint32_t serialIndex, void** serialRef,
                       int32_t* clResult);
void SafeSerialClose(clCLSerDLLStat* dll, void* serialRef);

// How long a safe open or close waits for the library's semaphore.
constexpr unsigned kSemaphoreWaitMs = 3000;

}  // namespace brevik
