// Receiving and sending through the Camera Link port: chunks at the end of
// the receive buffer, their read time-outs, single bytes of a first-version
// library, byte-by-byte sends, and a receive thread that does not end.
#include <functional>
#include <thread>

#include "clplugin/cl_rates.h"
#include "clplugin/recv_control.h"
#include "clplugin/tests/plugin_host.h"

namespace clplugin_test {
namespace {

class PortTransferTest : public PlugInHostTest {
protected:
    void Use(const char* fixture, int32_t rate, int32_t readTimeout) {
        Choose(CopyFake(fixture, "clserport.so"), 0);
        SetRate("clserport_dll_00", rate);
        platform::IniWriteInt(ini_, kApiSection, "Timeout one Read", readTimeout);
        Load();
    }
    // Polls a state that the fakes signal no event for.
    static bool Eventually(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return done();
    }
    static uint32_t Pending() {
        uint32_t n = 0;
        fakeclser::lib::GetNumBytesAvail(nullptr, &n);
        return n;
    }
};

TEST_F(PortTransferTest, ChunksStopAtTheBufferEndAndEachReadIsBounded) {
    Use("libclserfull.so", 9600, 250);
    ASSERT_EQ(Connect(), 0);
    const std::string first(3000, 'a');
    fakeclser::Offer(first);
    ASSERT_TRUE(received_.WaitFor(3000));
    const std::string second = std::string(72, 'b') + std::string(1928, 'c');
    fakeclser::Offer(second);
    ASSERT_TRUE(received_.WaitFor(5000));
    EXPECT_EQ(received_.Bytes(), first + second);
    EXPECT_EQ(received_.Chunks(), (std::vector<unsigned>{3000, 72, 1928}));
    EXPECT_EQ(fakeclser::ReadRequests(), (std::vector<uint32_t>{3000, 72, 1928}));
    // Each library call is bounded; the chunk's own time-out is kept by the
    // calls that follow one that timed out.
    for (uint32_t timeout : fakeclser::ReadTimeouts()) EXPECT_LE(timeout, clplugin::kReadSliceMs);
}

TEST(ChunkReadTimeout, WholeSecondsOfTheChunkOneMoreAndTheReadTimeOut) {
    struct Case {
        size_t n;
        int32_t rate;
        uint32_t readTimeout;
        uint32_t expected;
    } cases[] = {
        {72, 9600, 250, 1250},      // 960 bytes per second
        {2000, 9600, 250, 3250},
        {3000, 9600, 250, 4250},
        {2000, 5, 100, 1100},       // below 10 bits per second: no transfer time
        {2000, -9, 100, 1100},
        {2000, -20, 100, 1100},
        {2000, 9600, 0xFFFFFFFFu, 0xFFFFFFFEu},  // never wraps, stays below "wait for ever"
    };
    for (const Case& c : cases)
        EXPECT_EQ(clplugin::ChunkReadTimeout(c.n, c.rate, c.readTimeout), c.expected) << c.n << " " << c.rate;
}

// A library whose reads time out, first with a byte each time.
struct SlowLibrary {
    static inline std::vector<uint32_t> timeouts;
    static int32_t Read(void*, char* into, uint32_t* count, uint32_t timeoutMs) {
        timeouts.push_back(timeoutMs);
        if (timeouts.size() < 3) {  // two slices pass with one byte each, then the rest
            *into = 'a';
            *count = 1;
            return fakeclser::kReadTimeout;
        }
        for (uint32_t i = 0; i < *count; ++i) into[i] = 'b';
        return 0;
    }
    static int32_t Never(void*, char*, uint32_t* count, uint32_t timeoutMs) {
        timeouts.push_back(timeoutMs);
        *count = 0;
        return fakeclser::kReadTimeout;
    }
};

// A library read times out without a byte while the chunk's time-out runs
// on: the rest is read by the calls that follow, in bounded slices.
TEST(ReadWithin, SlicesTheTimeOutAndKeepsWhatArrived) {
    clplugin::RecvControl control;
    char buffer[8] = {};
    size_t got = 0;
    SlowLibrary::timeouts.clear();
    EXPECT_TRUE(clplugin::ReadWithin(control, SlowLibrary::Read, nullptr, buffer, 5, 60000, got));
    EXPECT_EQ(std::string(buffer, got), "aabbb");
    ASSERT_EQ(SlowLibrary::timeouts.size(), 3u);
    EXPECT_EQ(SlowLibrary::timeouts[0], clplugin::kReadSliceMs);

    // A short time-out is passed as it is, and a time-out ends the read.
    SlowLibrary::timeouts.clear();
    EXPECT_FALSE(clplugin::ReadWithin(control, SlowLibrary::Never, nullptr, buffer, 5, 200, got));
    EXPECT_EQ(SlowLibrary::timeouts, std::vector<uint32_t>{200});
    EXPECT_EQ(got, 0u);

    // A stop ends it after the slice it is in.
    SlowLibrary::timeouts.clear();
    control.stop.Set();
    EXPECT_FALSE(clplugin::ReadWithin(control, SlowLibrary::Never, nullptr, buffer, 5, 60000, got));
    EXPECT_EQ(SlowLibrary::timeouts.size(), 1u);
}

TEST_F(PortTransferTest, FirstVersionLibraryDeliversEveryByteOnItsOwn) {
    Use("libclserv10.so", 9600, 200);
    ASSERT_EQ(Connect(), 0);
    fakeclser::Offer("OK\r");
    ASSERT_TRUE(received_.WaitFor(3));
    EXPECT_EQ(received_.Bytes(), "OK\r");
    EXPECT_EQ(received_.Chunks(), (std::vector<unsigned>{1, 1, 1}));
    for (uint32_t wanted : fakeclser::ReadRequests()) EXPECT_EQ(wanted, 1u);
    for (uint32_t timeout : fakeclser::ReadTimeouts()) EXPECT_EQ(timeout, 200u);
    EXPECT_EQ(fakeclser::Calls("clGetNumBytesAvail"), 0);
    Disconnect();
}

TEST_F(PortTransferTest, SendsByteByByteAndStopsAtTheFirstFailure) {
    Use("libclserfull.so", 9600, 100);
    const auto* bytes = reinterpret_cast<const unsigned char*>("abc");
    EXPECT_EQ(ports_->SendData(bytes, 3), 1);  // not connected
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(ports_->SendData(bytes, 0), 1);
    EXPECT_EQ(fakeclser::Calls("clSerialWrite"), 0);
    ASSERT_EQ(ports_->SendData(bytes, 3), 0);
    EXPECT_EQ(fakeclser::Calls("clSerialWrite"), 3);

    fakeclser::FailWrite(2, 42);
    EXPECT_EQ(ports_->SendData(bytes, 3), 1);
    EXPECT_EQ(fakeclser::Written(), "abca");
    EXPECT_EQ(fakeclser::Calls("clSerialWrite"), 5);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"clPortCameraLink::SendData = 42"});
}

// The host's disconnect while its command thread is still sending: the send
// ends between two bytes and the port closes after the last write.
TEST_F(PortTransferTest, DisconnectEndsASendInProgress) {
    Use("libclserfull.so", 9600, 100);
    ASSERT_EQ(Connect(), 0);
    const std::string line(5000, 'x');
    int sent = -1;
    std::thread sender([&] { sent = ports_->SendData(reinterpret_cast<const unsigned char*>(line.data()), line.size()); });
    ASSERT_TRUE(Eventually([] { return fakeclser::Calls("clSerialWrite") > 0; }));
    ports_->Disconnect();
    const int writesAtClose = fakeclser::Calls("clSerialWrite");
    sender.join();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(fakeclser::Calls("clSerialWrite"), writesAtClose);
    EXPECT_LT(fakeclser::Written().size(), line.size());
    EXPECT_EQ(fakeclser::ClosedRefs().size(), 1u);
}

// A first-version library with a read time-out far beyond the join bound:
// the thread reads in bounded slices, so a disconnect joins it at once and
// closes the port.
TEST_F(PortTransferTest, LongReadTimeOutStillLetsTheDisconnectJoin) {
    Use("libclserv10.so", 9600, 60000);
    ASSERT_EQ(Connect(), 0);
    ASSERT_TRUE(Eventually([] { return !fakeclser::ReadTimeouts().empty(); }));
    const auto start = std::chrono::steady_clock::now();
    Disconnect();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));  // the bound is 5 s
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(fakeclser::ClosedRefs().size(), 1u);
    EXPECT_EQ(fakeclser::Unloads(), 2);  // the test load and this port's
    for (uint32_t timeout : fakeclser::ReadTimeouts()) EXPECT_EQ(timeout, clplugin::kReadSliceMs);
}

// The library holds the read beyond the join bound: the thread is left
// running, silenced; once the read returns it closes the serial port, and
// the library is unloaded.
TEST_F(PortTransferTest, ThreadThatOutlivesTheDisconnectClosesThePortWhenItReturns) {
    Use("libclserv10.so", 9600, 200);
    fakeclser::HoldReads();
    ASSERT_EQ(Connect(), 0);
    // Once the thread is inside the library's read, the stop can't reach it.
    ASSERT_TRUE(Eventually([] { return !fakeclser::ReadTimeouts().empty(); }));
    Disconnect();
    EXPECT_EQ(ports_->IsConnected(), 0);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Receive thread did not end"});
    EXPECT_TRUE(fakeclser::ClosedRefs().empty());  // the thread is still in the library

    // The left thread's read ends with a byte that nobody is given.
    fakeclser::Offer("Z");
    fakeclser::ReleaseReads();
    ASSERT_TRUE(Eventually([] { return fakeclser::ClosedRefs().size() == 1; }));
    EXPECT_TRUE(Eventually([] { return fakeclser::Unloads() == 2; }));
    EXPECT_EQ(Pending(), 0u);

    // A new connection receives as before.
    ASSERT_EQ(Connect(), 0);
    fakeclser::Offer("Q");
    ASSERT_TRUE(received_.WaitFor(1));
    Disconnect();
    EXPECT_EQ(received_.Bytes(), "Q");
    EXPECT_EQ(fakeclser::ClosedRefs().size(), 2u);
}

// The host ends while the port is connected: the unloading plug-in stops
// its receive thread instead of waiting for it for ever.
TEST_F(PortTransferTest, PortThatGoesWhileConnectedLetsTheProcessEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* fixture : {"libclserfull.so", "libclserv10.so"}) {
        SCOPED_TRACE(fixture);
        EXPECT_EXIT(
            {
                ::alarm(10);  // a process that hangs ends by the signal
                Use(fixture, 9600, 200);
                if (Connect() != 0) std::exit(3);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace clplugin_test
