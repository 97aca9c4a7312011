/*
 * Tests serial libraries, remembers the result for each path, and loads a library again when a
 * port is opened. GetDLLStat loads a new path once, notes its state and unloads it; SafeSerialInit
 * reloads it on demand, and SafeSerialClose unloads it with the last open port. The semaphore in
 * each record makes opening and closing, with the loading and unloading they cause, run one at a
 * time per library. OpenCount tells the close and the destructor whether a port still needs the
 * library.
 */
#include "clsetup/dll_registry.h"

#include <atomic>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/dynlib.h"
#include "platform/event.h"
#include "platform/text.h"

namespace brevik {
namespace {

platform::BinarySemaphore* SemaphoreOf(clCLSerDLLStat* dll) {
    return static_cast<platform::BinarySemaphore*>(dll->Semaphore);
}

clCLSerDLLStat* NewRecord(const char16_t* path) {
    auto* dll = new clCLSerDLLStat{};
    // A failed allocation leaves the semaphore null; AcquireSemaphore then reports failure, so a
    // port is never opened without the lock.
    dll->Semaphore = new (std::nothrow) platform::BinarySemaphore(true);
    dll->State = kClSerStateUnusable;
    dll->NumPorts = -1;
    size_t n = platform::Utf16Length(path);
    // The record outlives the call, so it keeps its own copy of the path, which FreeRecord
    // deletes.
    auto* copy = new char16_t[n + 1];
    std::memcpy(copy, path, n * sizeof(char16_t));
    copy[n] = 0;
    dll->Path = copy;
    return dll;
}

// Does not free the library: Unload must come first, or its handle is lost with the record.
void FreeRecord(clCLSerDLLStat* dll) {
    delete SemaphoreOf(dll);
    delete[] dll->Path;
    delete dll;
}

// Module and every function pointer go together.
void ClearFunctions(clCLSerDLLStat* dll) {
    dll->Module = nullptr;
    dll->clSerialInit = nullptr;
    dll->clSerialRead = nullptr;
    dll->clSerialWrite = nullptr;
    dll->clSerialClose = nullptr;
    dll->clFlushPort = nullptr;
    dll->clGetErrorText = nullptr;
    dll->clGetManufacturerInfo = nullptr;
    dll->clGetNumBytesAvail = nullptr;
    dll->clGetNumSerialPorts = nullptr;
    dll->clGetSerialPortIdentifier = nullptr;
    dll->clGetSupportedBaudRates = nullptr;
    dll->clSetBaudRate = nullptr;
}

// Clearing Module is what makes the next SafeSerialInit load the library again, and no pointer
// into unloaded code remains.
void Unload(clCLSerDLLStat* dll) {
    if (dll->Module) platform::FreeLibraryHandle(dll->Module);
    ClearFunctions(dll);
}

template <class F>
bool Resolve(clCLSerDLLStat* dll, F& field, const char* name) {
    field = reinterpret_cast<F>(platform::FindSymbol(dll->Module, name));
    return field != nullptr;
}

// OpenCount is a plain int32_t in the record; atomic_ref gives atomic access without changing the
// record's layout.
std::atomic_ref<int32_t> OpenCountOf(clCLSerDLLStat* dll) {
    return std::atomic_ref<int32_t>(dll->OpenCount);
}

void ReleaseSemaphore(clCLSerDLLStat* dll) {
    dll->PrevCount = 0;  // a binary semaphore is always empty while held
    SemaphoreOf(dll)->Release();
}

bool AcquireSemaphore(clCLSerDLLStat* dll, unsigned waitMs = kSemaphoreWaitMs) {
    platform::BinarySemaphore* semaphore = SemaphoreOf(dll);
    return semaphore && semaphore->TryAcquireFor(waitMs);
}

}  // namespace

// Expects no loaded module, since the old handle is cleared without being freed. On any result but
// kLoadDone the caller must still call Unload, because kLoadV10Missing leaves the library loaded.
// State rises in steps: a library lacking just clSetBaudRate still ends with kLoadDone, but as
// V1.0.
int32_t LoadCLSerDLL(clCLSerDLLStat* dll) {
    ClearFunctions(dll);
    dll->NumPorts = -1;
    dll->HasSetBaudRate = 0;
    dll->State = kClSerStateUnusable;

    dll->Module = platform::LoadLibraryAbsolute(platform::Utf16ToUtf8(dll->Path));
    if (!dll->Module) return kLoadFailed;

    if (!Resolve(dll, dll->clSerialInit, "clSerialInit") ||
        !Resolve(dll, dll->clSerialRead, "clSerialRead") ||
        !Resolve(dll, dll->clSerialWrite, "clSerialWrite") ||
        !Resolve(dll, dll->clSerialClose, "clSerialClose"))
        return kLoadV10Missing;
    dll->State = kClSerStateV10;

    if (!Resolve(dll, dll->clGetNumSerialPorts, "clGetNumSerialPorts")) return kLoadDone;
    uint32_t count = 0;
    // Asked before the V1.1 test, so a V1.0 library that has this function also gets its port
    // count. NumPorts stays -1 when the call fails.
    if (dll->clGetNumSerialPorts(&count) == 0) dll->NumPorts = static_cast<int32_t>(count);

    if (!Resolve(dll, dll->clFlushPort, "clFlushPort") ||
        !Resolve(dll, dll->clGetErrorText, "clGetErrorText") ||
        !Resolve(dll, dll->clGetManufacturerInfo, "clGetManufacturerInfo") ||
        !Resolve(dll, dll->clGetNumBytesAvail, "clGetNumBytesAvail") ||
        !Resolve(dll, dll->clGetSerialPortIdentifier, "clGetSerialPortIdentifier") ||
        !Resolve(dll, dll->clGetSupportedBaudRates, "clGetSupportedBaudRates") ||
        !Resolve(dll, dll->clSetBaudRate, "clSetBaudRate"))
        return kLoadDone;
    dll->State = kClSerStateV11;
    dll->HasSetBaudRate = 1;
    return kLoadDone;
}

clCLSerDLLStat* clCLSerDLLMgr::GetDLLStat(const char16_t* path) {
    if (!path || path[0] == 0) return nullptr;
    // Paths are compared as text, so "/opt/a.so" and "/opt/./a.so" get separate records.
    std::u16string_view wanted(path);
    for (clCLSerDLLStat* dll : records_)
        if (wanted == dll->Path) return dll;

    clCLSerDLLStat* dll = NewRecord(path);
    // A failed path is not registered, so it is tested afresh the next time it is asked for.
    if (LoadCLSerDLL(dll) != kLoadDone) {
        Unload(dll);
        FreeRecord(dll);
        return nullptr;
    }
    Unload(dll);  // State, NumPorts and HasSetBaudRate keep what the test found
    records_.push_back(dll);
    return dll;
}

namespace {

// A record left to a thread that may still use it: the leak checker is told
// that it is kept on purpose.
void KeepUntilExit([[maybe_unused]] clCLSerDLLStat* dll) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_ignore_object(dll);
#endif
}

}  // namespace

clCLSerDLLMgr::~clCLSerDLLMgr() {
    for (clCLSerDLLStat* dll : records_) {
        // An open or close under way (a left receive thread's close at the
        // process end) holds the semaphore until it is done with the record
        // and the library: they are left to it.
        if (dll->Semaphore && !AcquireSemaphore(dll, 0)) {
            KeepUntilExit(dll);
            continue;
        }
        // Open ports: their receive threads may run in the library and read
        // the record, so both stay as they are until the process ends.
        if (OpenCountOf(dll).load() > 0) {
            KeepUntilExit(dll);
            // The record lives on, so a later SafeSerialClose must still be able to take its
            // semaphore.
            ReleaseSemaphore(dll);
            continue;
        }
        Unload(dll);
        FreeRecord(dll);
    }
    records_.clear();
}

// Returns 0 when the port is open, 1 when clSerialInit refused it, 3 for a null argument or a
// library that does not load, and 5 when the semaphore was not free within 3000 ms. *clResult is
// written only when clSerialInit was called, so it says nothing after 3 or 5.
int32_t SafeSerialInit(clCLSerDLLStat* dll, uint32_t serialIndex, void** serialRef,
                       int32_t* clResult) {
    if (!dll || !serialRef || !clResult) return 3;
    if (!AcquireSemaphore(dll)) return 5;

    int32_t result = 0;
    if (!dll->Module && LoadCLSerDLL(dll) != kLoadDone) {
        Unload(dll);
        result = 3;
    } else {
        *clResult = dll->clSerialInit(serialIndex, serialRef);
        if (*clResult != 0)
            result = 1;
        else
            OpenCountOf(dll).fetch_add(1);
    }
    ReleaseSemaphore(dll);
    return result;
}

void SafeSerialClose(clCLSerDLLStat* dll, void* serialRef) {
    if (!dll || !AcquireSemaphore(dll)) return;
    // A close without a counted open port is ignored, so the count cannot fall below zero.
    if (OpenCountOf(dll).load() > 0 && dll->Module) {
        dll->clSerialClose(serialRef);
        // fetch_sub returns the count before the change. With two open ports the first close sees
        // 2 and keeps the library; the second sees 1 and unloads it.
        if (OpenCountOf(dll).fetch_sub(1) == 1) Unload(dll);
    }
    ReleaseSemaphore(dll);
}

}  // namespace brevik
