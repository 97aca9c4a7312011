// The registry of Camera Link serial libraries and the safe open and close,
// through the exports, against the fake libraries.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "clsetup/brevik.h"
#include "clsetup/dll_registry.h"
#include "clsetup/tests/test_folder.h"
#include "fake_clser_control.h"
#include "platform/event.h"

namespace {

using brevik_test::TestFolder;

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { fakeclser::Reset(); }

    // A fresh copy of the full fake: a path the registry has not seen.
    std::u16string FullFake(const std::string& as = "libclserfull.so") {
        return folder_.CopyFake("libclserfull.so", as);
    }

    static void ExpectNotLoaded(const clCLSerDLLStat* dll) {
        EXPECT_EQ(dll->Module, nullptr);
        EXPECT_EQ(dll->clSerialInit, nullptr);
        EXPECT_EQ(dll->clSerialClose, nullptr);
        EXPECT_EQ(dll->clFlushPort, nullptr);
        EXPECT_EQ(dll->clSetBaudRate, nullptr);
    }

    TestFolder folder_;
};

struct FunctionSetCase {
    const char* fixture;
    int32_t numPortsResult;  // what clGetNumSerialPorts answers
    int32_t state;           // 0: not usable (no record)
    int32_t numPorts;
    int32_t hasSetBaudRate;
};

TEST_F(RegistryTest, FunctionSetOfEachLibrary) {
    const FunctionSetCase cases[] = {
        {"libclserfull.so", 0, kClSerStateV11, 4, 1},
        {"libclserfull.so", -3, kClSerStateV11, -1, 1},  // port count not reported
        {"libclserv10.so", 0, kClSerStateV10, -1, 0},
        {"libclsernobaud.so", 0, kClSerStateV10, 4, 0},
        {"libclsernoports.so", 0, kClSerStateV10, -1, 0},
        {"libclsernoclose.so", 0, 0, 0, 0},
        {"libclsernotlib.so", 0, 0, 0, 0},
    };
    int n = 0;
    for (const FunctionSetCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        fakeclser::Reset();
        fakeclser::SetNumPorts(c.numPortsResult, 4);
        std::u16string path = folder_.CopyFake(c.fixture, "libclser" + std::to_string(n++) + ".so");
        clCLSerDLLStat* dll = BrvkGetDLLStatW(path.c_str());
        if (c.state == 0) {
            EXPECT_EQ(dll, nullptr);
        } else {
            ASSERT_NE(dll, nullptr);
            EXPECT_EQ(dll->State, c.state);
            EXPECT_EQ(dll->NumPorts, c.numPorts);
            EXPECT_EQ(dll->HasSetBaudRate, c.hasSetBaudRate);
            EXPECT_EQ(dll->OpenCount, 0);
            EXPECT_EQ(std::u16string(dll->Path), path);
            ExpectNotLoaded(dll);
        }
        // The test load never leaves the library in memory.
        EXPECT_EQ(fakeclser::Loads(), fakeclser::Unloads());
    }
}

TEST_F(RegistryTest, UnusablePathIsTestedAgainEveryTime) {
    std::u16string path = folder_.CopyFake("libclsernoclose.so", "libclserx.so");
    EXPECT_EQ(BrvkGetDLLStatW(path.c_str()), nullptr);
    EXPECT_EQ(BrvkGetDLLStatW(path.c_str()), nullptr);
    EXPECT_EQ(fakeclser::Loads(), 2);

    EXPECT_EQ(BrvkGetDLLStatW(nullptr), nullptr);
    EXPECT_EQ(BrvkGetDLLStatW(u""), nullptr);
    EXPECT_EQ(BrvkGetDLLStatA(nullptr), nullptr);
    // Libraries load by absolute path only.
    EXPECT_EQ(BrvkGetDLLStatW(u"libclserfull.so"), nullptr);
}

TEST_F(RegistryTest, SamePathTwiceIsOneRecordTestedOnce) {
    std::u16string path = FullFake();
    clCLSerDLLStat* first = BrvkGetDLLStatW(path.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BrvkGetDLLStatA(platform::Utf16ToUtf8(path).c_str()), first);
    EXPECT_EQ(BrvkGetDLLStatW(path.c_str()), first);
    EXPECT_EQ(fakeclser::Loads(), 1);
    EXPECT_EQ(fakeclser::Calls("clGetNumSerialPorts"), 1);

    // Another text for the same file is another record with its own semaphore.
    std::u16string other = platform::Utf8ToUtf16(folder_.File("./libclserfull.so"));
    clCLSerDLLStat* second = BrvkGetDLLStatW(other.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_NE(second->Semaphore, first->Semaphore);
}

TEST_F(RegistryTest, OpenPortsKeepTheLibraryLoaded) {
    clCLSerDLLStat* dll = BrvkGetDLLStatW(FullFake().c_str());
    ASSERT_NE(dll, nullptr);

    void* ref1 = nullptr;
    void* ref2 = nullptr;
    int32_t cl = -99;
    ASSERT_EQ(BrvkSafeSerialInit(dll, 2, &ref1, &cl), 0);
    EXPECT_EQ(cl, 0);
    EXPECT_NE(dll->Module, nullptr);
    EXPECT_NE(dll->clSerialRead, nullptr);
    EXPECT_EQ(dll->OpenCount, 1);
    ASSERT_EQ(BrvkSafeSerialInit(dll, 3, &ref2, &cl), 0);
    EXPECT_EQ(dll->OpenCount, 2);
    EXPECT_EQ(fakeclser::Loads(), 2);  // the test load and the first open
    EXPECT_EQ(fakeclser::InitIndexes(), (std::vector<uint32_t>{2, 3}));

    BrvkSafeSerialClose(dll, ref1);
    EXPECT_EQ(dll->OpenCount, 1);
    EXPECT_NE(dll->Module, nullptr);
    BrvkSafeSerialClose(dll, ref2);
    EXPECT_EQ(dll->OpenCount, 0);
    ExpectNotLoaded(dll);
    EXPECT_EQ(dll->State, kClSerStateV11);
    EXPECT_EQ(dll->NumPorts, 4);
    EXPECT_EQ(fakeclser::Unloads(), 2);
    EXPECT_EQ(fakeclser::ClosedRefs(), (std::vector<void*>{ref1, ref2}));

    // A close without an open port does nothing; the next open loads again.
    BrvkSafeSerialClose(dll, ref2);
    BrvkSafeSerialClose(nullptr, ref2);
    EXPECT_EQ(fakeclser::Calls("clSerialClose"), 2);
    ASSERT_EQ(BrvkSafeSerialInit(dll, 0, &ref1, &cl), 0);
    EXPECT_EQ(fakeclser::Loads(), 3);
    BrvkSafeSerialClose(dll, ref1);
}

// The record's functions reach the library while a port is open (the fake
// answers like the simulated camera).
TEST_F(RegistryTest, OpenPortTalksThroughTheRecord) {
    clCLSerDLLStat* dll = BrvkGetDLLStatW(FullFake().c_str());
    ASSERT_NE(dll, nullptr);
    fakeclser::Camera().Define("GAIN", 0, 1, {100});
    fakeclser::EnableResponder(true);
    void* ref = nullptr;
    int32_t cl = 0;
    ASSERT_EQ(BrvkSafeSerialInit(dll, 1, &ref, &cl), 0);

    EXPECT_EQ(dll->clSetBaudRate(ref, 16), 0);
    EXPECT_EQ(dll->clFlushPort(ref), 0);
    for (char byte : std::string("GAIN 200\r")) {
        uint32_t n = 1;
        ASSERT_EQ(dll->clSerialWrite(ref, &byte, &n, 250), 0);
    }
    uint32_t waiting = 0;
    ASSERT_EQ(dll->clGetNumBytesAvail(ref, &waiting), 0);
    const std::string reply = ">GAIN 200\r\n\x04";
    ASSERT_EQ(waiting, reply.size());
    std::string got(64, '\0');
    uint32_t n = static_cast<uint32_t>(got.size());
    ASSERT_EQ(dll->clSerialRead(ref, got.data(), &n, 1000), 0);
    got.resize(n);
    EXPECT_EQ(got, reply);
    n = 1;
    EXPECT_EQ(dll->clSerialRead(ref, got.data(), &n, 1), fakeclser::kReadTimeout);
    EXPECT_EQ(n, 0u);

    EXPECT_EQ(fakeclser::Written(), "GAIN 200\r");
    EXPECT_EQ(fakeclser::RateBits(), std::vector<uint32_t>{16});
    EXPECT_EQ(fakeclser::WriteTimeouts().front(), 250u);
    EXPECT_EQ(fakeclser::ReadTimeouts(), (std::vector<uint32_t>{1000, 1}));
    EXPECT_EQ(fakeclser::Camera().Values("GAIN"), std::vector<int32_t>{200});
    BrvkSafeSerialClose(dll, ref);
}

TEST_F(RegistryTest, SerialInitErrorCountsNothingAndKeepsTheLibrary) {
    clCLSerDLLStat* dll = BrvkGetDLLStatW(FullFake().c_str());
    ASSERT_NE(dll, nullptr);
    fakeclser::SetInitResult(-7);
    void* ref = nullptr;
    int32_t cl = 0;
    EXPECT_EQ(BrvkSafeSerialInit(dll, 1, &ref, &cl), 1);
    EXPECT_EQ(cl, -7);
    EXPECT_EQ(dll->OpenCount, 0);
    EXPECT_NE(dll->Module, nullptr);

    fakeclser::SetInitResult(0);
    ASSERT_EQ(BrvkSafeSerialInit(dll, 1, &ref, &cl), 0);
    EXPECT_EQ(fakeclser::Loads(), 2);  // no second load
    BrvkSafeSerialClose(dll, ref);
    ExpectNotLoaded(dll);
    EXPECT_EQ(fakeclser::Loads(), fakeclser::Unloads());
}

TEST_F(RegistryTest, LibraryThatVanishedFailsToOpenUntilItIsBack) {
    std::u16string path = FullFake();
    clCLSerDLLStat* dll = BrvkGetDLLStatW(path.c_str());
    ASSERT_NE(dll, nullptr);
    std::filesystem::remove(folder_.File("libclserfull.so"));

    void* ref = nullptr;
    int32_t cl = 12345;
    EXPECT_EQ(BrvkSafeSerialInit(dll, 0, &ref, &cl), 3);
    EXPECT_EQ(cl, 12345);  // written only when the library's init ran
    EXPECT_EQ(dll->State, kClSerStateUnusable);
    ExpectNotLoaded(dll);
    EXPECT_EQ(BrvkGetDLLStatW(path.c_str()), dll);  // still registered

    FullFake();
    ASSERT_EQ(BrvkSafeSerialInit(dll, 0, &ref, &cl), 0);
    EXPECT_EQ(dll->State, kClSerStateV11);
    BrvkSafeSerialClose(dll, ref);
}

TEST_F(RegistryTest, BusyLibraryTimesOutAndNullArgumentsDoNotWait) {
    clCLSerDLLStat* dll = BrvkGetDLLStatW(FullFake().c_str());
    ASSERT_NE(dll, nullptr);

    fakeclser::BlockInit();
    void* heldRef = nullptr;
    int32_t heldCl = 0;
    int32_t heldResult = -1;
    std::thread holder([&] { heldResult = BrvkSafeSerialInit(dll, 0, &heldRef, &heldCl); });
    ASSERT_TRUE(fakeclser::WaitInitBlocked(30000));

    // The semaphore is held: null arguments are refused before any wait.
    void* ref = nullptr;
    int32_t cl = 777;
    EXPECT_EQ(BrvkSafeSerialInit(nullptr, 0, &ref, &cl), 3);
    EXPECT_EQ(BrvkSafeSerialInit(dll, 0, nullptr, &cl), 3);
    EXPECT_EQ(BrvkSafeSerialInit(dll, 0, &ref, nullptr), 3);
    // A waiter gives up after 3000 ms: nothing opened, nothing closed,
    // *clResult untouched.
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    EXPECT_EQ(BrvkSafeSerialInit(dll, 0, &ref, &cl), 5);
    Clock::duration waited = Clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(3000));
    EXPECT_LT(waited, std::chrono::milliseconds(10000));
    EXPECT_EQ(cl, 777);
    start = Clock::now();
    BrvkSafeSerialClose(dll, heldRef);
    waited = Clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(3000));
    EXPECT_LT(waited, std::chrono::milliseconds(10000));
    EXPECT_EQ(fakeclser::Calls("clSerialClose"), 0);
    EXPECT_EQ(fakeclser::Calls("clSerialInit"), 1);

    fakeclser::ReleaseInit();
    holder.join();
    EXPECT_EQ(heldResult, 0);
    EXPECT_EQ(dll->OpenCount, 1);
    BrvkSafeSerialClose(dll, heldRef);
    EXPECT_EQ(dll->OpenCount, 0);
}

// A receive thread that was left running closes its port while the process
// ends: its close is under way (no port counted any more, the library being
// unloaded) when the registry goes. The registry leaves that record to the
// close instead of unloading the library a second time and freeing the record
// under it.
TEST_F(RegistryTest, RegistryThatGoesDuringACloseLeavesTheRecordToIt) {
    auto registry = std::make_unique<brevik::clCLSerDLLMgr>();
    clCLSerDLLStat* dll = registry->GetDLLStat(FullFake().c_str());
    ASSERT_NE(dll, nullptr);
    void* ref = nullptr;
    int32_t cl = 0;
    ASSERT_EQ(brevik::SafeSerialInit(dll, 0, &ref, &cl), 0);

    fakeclser::HoldUnloads();
    std::thread closer([dll, ref] { brevik::SafeSerialClose(dll, ref); });
    ASSERT_TRUE(fakeclser::WaitUnloadHeld(30000));
    // A registry that unloads the library itself waits for the held unload:
    // the hold ends after a bound then.
    platform::ManualResetEvent registryGone;
    std::thread releaser([&registryGone] {
        registryGone.WaitFor(5000);
        fakeclser::ReleaseUnloads();
    });
    registry.reset();
    EXPECT_TRUE(fakeclser::WaitUnloadHeld(0)) << "the registry waited for the library";
    registryGone.Set();
    releaser.join();
    closer.join();
    EXPECT_EQ(fakeclser::ClosedRefs(), std::vector<void*>{ref});
    EXPECT_EQ(fakeclser::Loads(), fakeclser::Unloads());
}

}  // namespace
