// Receiving and sending through the Camera Link port: chunks at the end of
// the receive buffer, their read time-outs, single bytes of a first-version
// library, byte-by-byte sends, and a receive thread that does not end.
#include <functional>
#include <thread>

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

TEST_F(PortTransferTest, ChunksStopAtTheBufferEndAndTheirTimeOutsFollowTheRate) {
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
    // 960 bytes per second: whole seconds of the chunk, one more, the read time-out.
    EXPECT_EQ(fakeclser::ReadTimeouts(), (std::vector<uint32_t>{4250, 1250, 3250}));
}

TEST_F(PortTransferTest, ReadTimeOutWithoutRateOrBeyondTheRange) {
    struct Case {
        int32_t rate;
        int32_t readTimeout;
        uint32_t expected;
    };
    Use("libclserfull.so", 9600, 100);
    // A rate below 10 bits per second adds no transfer time; the sum never
    // wraps and stays below "wait for ever".
    for (const Case& c : {Case{5, 100, 1100}, Case{-9, 100, 1100}, Case{-20, 100, 1100},
                          Case{9600, -1, 0xFFFFFFFE}}) {
        SCOPED_TRACE(c.rate);
        fakeclser::Reset();
        SetRate("clserport_dll_00", c.rate);
        platform::IniWriteInt(ini_, kApiSection, "Timeout one Read", c.readTimeout);
        Received received;
        ports_->SetRecvCallback(&Received::Callback, &received);
        ports_->Init();
        ASSERT_EQ(ports_->Connect(), 0);
        fakeclser::Offer(std::string(2000, 'x'));
        ASSERT_TRUE(received.WaitFor(2000));
        EXPECT_EQ(fakeclser::ReadTimeouts().front(), c.expected);
        Disconnect();
    }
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

// The library holds the read far beyond the join bound: the thread is left
// running, silenced, with the serial port and the library kept open.
TEST_F(PortTransferTest, ThreadThatOutlivesTheDisconnectIsMutedAndKeepsTheLibrary) {
    Use("libclserv10.so", 9600, 60000);
    ASSERT_EQ(Connect(), 0);
    // Once the thread is inside the library's read, the stop can't reach it.
    ASSERT_TRUE(Eventually([] { return !fakeclser::ReadTimeouts().empty(); }));
    Disconnect();
    EXPECT_EQ(ports_->IsConnected(), 0);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Receive thread did not end"});
    EXPECT_TRUE(fakeclser::ClosedRefs().empty());
    EXPECT_EQ(fakeclser::Unloads(), 1);  // only the test load

    // The left thread's read ends with a byte that nobody is given; a new
    // connection receives as before.
    fakeclser::Offer("Z");
    ASSERT_TRUE(Eventually([] { return Pending() == 0; }));
    platform::IniWriteInt(ini_, kApiSection, "Timeout one Read", 200);
    ASSERT_EQ(Connect(), 0);
    fakeclser::Offer("Q");
    ASSERT_TRUE(received_.WaitFor(1));
    Disconnect();
    EXPECT_EQ(received_.Bytes(), "Q");
}

}  // namespace
}  // namespace clplugin_test
