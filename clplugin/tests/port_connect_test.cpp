// Connect and disconnect of the Camera Link port: rate bits, the failing
// steps and what stays open after them.
#include "clplugin/tests/plugin_host.h"

namespace clplugin_test {
namespace {

class PortConnectTest : public PlugInHostTest {
protected:
    // The file is named clserport.so and index 1 is chosen, so the port name, and with it the
    // section its rate is stored under, is clserport_dll_01.
    void Use(const char* fixture) {
        Choose(CopyFake(fixture, "clserport.so"), 1);
        Load();
    }
};

TEST_F(PortConnectTest, RateBitsOfTheStandard) {
    Use("libclserfull.so");
    // Bits double with each step of the table, from 1 for 9600 to 128 for 921600. A rate outside
    // it gives 0xFFFFFFFF, yet the connection still succeeds.
    const std::pair<int32_t, uint32_t> cases[] = {
        {9600, 1},     {19200, 2},    {38400, 4},    {57600, 8},          {115200, 16},
        {230400, 32},  {460800, 64},  {921600, 128}, {14400, 0xFFFFFFFF}, {0, 0xFFFFFFFF},
        {-9600, 0xFFFFFFFF},
    };
    for (const auto& [rate, bit] : cases) {
        SCOPED_TRACE(rate);
        SetRate("clserport_dll_01", rate);
        ASSERT_EQ(Connect(), 0);
        EXPECT_EQ(fakeclser::RateBits().back(), bit);
        EXPECT_EQ(ports_->GetBaudRate(), rate);
        Disconnect();
    }
    EXPECT_EQ(fakeclser::Calls("clGetSupportedBaudRates"), 11);
}

TEST_F(PortConnectTest, FailingStepsAndWhatTheHostThenCloses) {
    struct Case {
        const char* name;
        void (*script)();
        int result;
        int connected;
        std::vector<std::string> log;
    };
    // A failed serial init leaves nothing open. The rate and flush steps come after the open, so
    // their failures leave the port connected and the host has to close it. The flush fails again
    // in that disconnect, hence its second log line.
    const Case cases[] = {
        {"serial init", [] { fakeclser::SetInitResult(-7); }, 8, 0, {"SafeSerialInit = -7, 1"}},
        {"rate", [] { fakeclser::SetBaudRateResult(-5); }, 10, 1, {"clSetBaudRate = -5, 10"}},
        {"flush",
         [] { fakeclser::SetFlushResult(6); },
         12,
         1,
         {"clFlushPort in Connect = 6, 12", "clFlushPort in Disconnect = 6"}},
    };
    Use("libclserfull.so");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old log goes first, so that LogLines() holds this case's lines alone.
        std::filesystem::remove(folder_ + "Lumora02CLLog.txt");
        // Reset has to come before the script, or it would undo the failure just set.
        fakeclser::Reset();
        c.script();
        EXPECT_EQ(Connect(), c.result);
        EXPECT_EQ(ports_->IsConnected(), c.connected);
        // As the host does after a failed connect; no thread runs to wait for.
        if (ports_->IsConnected()) ports_->Disconnect();
        ports_->Term();
        // The connected flag doubles as the expected number of closes: 0 after the failed init, 1
        // otherwise.
        EXPECT_EQ(fakeclser::ClosedRefs().size(), static_cast<size_t>(c.connected));
        EXPECT_EQ(fakeclser::Calls("clSerialRead") + fakeclser::Calls("clGetNumBytesAvail"), 0);
        EXPECT_EQ(LogLines(), c.log);
    }
}

TEST_F(PortConnectTest, ConnectWhileConnectedAndDisconnectWhileNot) {
    Use("libclserfull.so");
    ports_->Disconnect();
    EXPECT_TRUE(fakeclser::ClosedRefs().empty());
    ASSERT_EQ(Connect(), 0);
    // The second call is refused with 1 before it reaches the library, so just one init is
    // recorded.
    EXPECT_EQ(ports_->Connect(), 1);
    EXPECT_EQ(fakeclser::InitIndexes().size(), 1u);
    EXPECT_EQ(ports_->IsConnected(), 1);
    Disconnect();
    EXPECT_EQ(ports_->IsConnected(), 0);
    ports_->Disconnect();
    EXPECT_EQ(fakeclser::ClosedRefs().size(), 1u);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(PortConnectTest, FirstVersionLibrarySetsNoRateAndFlushesNothing) {
    Use("libclserv10.so");
    ASSERT_EQ(Connect(), 0);
    Disconnect();
    // Counts can't be negative, so a sum of 0 means neither function was called.
    EXPECT_EQ(fakeclser::Calls("clSetBaudRate") + fakeclser::Calls("clFlushPort"), 0);
    EXPECT_EQ(fakeclser::ClosedRefs().size(), 1u);
    // The last close unloads the library again.
    EXPECT_EQ(fakeclser::Loads(), fakeclser::Unloads());
}

}  // namespace
}  // namespace clplugin_test
