// The plug-in's interface as a host sees it: the chosen port from the host's
// INI file, lost libraries, and the entries that check their arguments.
#include "clplugin/tests/plugin_host.h"

namespace clplugin_test {
namespace {

using Lines = std::vector<std::string>;

// With nothing stored, the host still gets complete tables, and the missing choice shows only in
// the port's name and in a failing connection.
TEST_F(PlugInHostTest, EmptyIniOffersTheInterfaceWithoutAPort) {
    Load();
    EXPECT_EQ(iface_->IsAvailable(), 1);
    EXPECT_EQ(std::u16string(iface_->GetInterfaceName()), u"Camera Link API");
    EXPECT_EQ(PortName(), "No settings");
    EXPECT_EQ(ports_->GetBaudRate(), 9600);
    // An empty path does not count as a lost library, so nothing has been logged, and the file is
    // absent until a first line is written.
    EXPECT_FALSE(platform::FileExists(folder_ + "Lumora02CLLog.txt"));

    // Without a library the connection fails at the safe open.
    EXPECT_EQ(Connect(), 8);
    EXPECT_EQ(ports_->IsConnected(), 0);
    // The library's own result comes first and the setup library's return value second, so the 3
    // is from the safe open itself.
    EXPECT_EQ(LogLines(), Lines{"SafeSerialInit = 0, 3"});

    EXPECT_EQ(ports_->SetRecvCallback(nullptr, nullptr), 3);
    EXPECT_EQ(ports_->GetTimeout(nullptr), 3);
    unsigned int timeout = 0;
    EXPECT_EQ(ports_->SetTimeout(1234), 0);
    EXPECT_EQ(ports_->GetTimeout(&timeout), 0);
    EXPECT_EQ(timeout, 1234u);
    // The send time-out of the host record reaches the port at every connect.
    ports_->Term();
    EXPECT_EQ(Connect(), 8);
    EXPECT_EQ(ports_->GetTimeout(&timeout), 0);
    EXPECT_EQ(timeout, 20000u);
}

// The null check comes before the host record is stored, so the call leaves the interface taken by
// Load as it was.
TEST_F(PlugInHostTest, NoHostRecordGivesNoInterface) {
    Load();
    EXPECT_EQ(entry_(nullptr), nullptr);
}

// The port's name is built from the library's file name and the index, here clserabc.so and 2, and
// that name is also the INI section holding the rate. SetRate must therefore use the same name
// before Load.
TEST_F(PlugInHostTest, StoredChoiceNamesThePortAndReachesTheLibrary) {
    const std::string path = CopyFake("libclserfull.so", "clserabc.so");
    Choose(path, 2);
    SetRate("clserabc_dll_02", 115200);
    platform::IniWriteInt(ini_, kApiSection, "Timeout one Read", 250);
    platform::IniWriteInt(ini_, kApiSection, "Timeout one Write", 300);
    Load();
    EXPECT_EQ(PortName(), "clserabc_dll_02");
    EXPECT_EQ(ports_->GetBaudRate(), 115200);
    EXPECT_TRUE(LogLines().empty());

    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(fakeclser::InitIndexes(), std::vector<uint32_t>{2});
    EXPECT_EQ(fakeclser::RateBits(), std::vector<uint32_t>{16});
    fakeclser::Offer("AB");
    ASSERT_TRUE(received_.WaitFor(2));
    ASSERT_EQ(ports_->SendData(reinterpret_cast<const unsigned char*>("xy"), 2), 0);
    EXPECT_EQ(fakeclser::Written(), "xy");
    // Two entries for one SendData of two bytes, because each byte is a write of its own with the
    // full time-out.
    EXPECT_EQ(fakeclser::WriteTimeouts(), (std::vector<uint32_t>{300, 300}));
    // Two bytes at 115200 need no whole second, which leaves the one extra second plus the stored
    // 250 ms. The sum is below kReadSliceMs, so it reaches the library uncut.
    EXPECT_EQ(fakeclser::ReadTimeouts().front(), 1000u + 250u);
    Disconnect();
    EXPECT_EQ(fakeclser::ClosedRefs().size(), 1u);
    EXPECT_EQ(ports_->IsConnected(), 0);
    // Disconnect and Term leave the serial parameters alone, so the rate can still be asked for.
    EXPECT_EQ(ports_->GetBaudRate(), 115200);

    // Every Init reads the time-outs and the rate again.
    platform::IniWriteInt(ini_, kApiSection, "Timeout one Read", 400);
    SetRate("clserabc_dll_02", 57600);
    ASSERT_EQ(Connect(), 0);
    fakeclser::Offer("C");
    // The receiver still holds A and B from the first connection, so the new byte is the third.
    ASSERT_TRUE(received_.WaitFor(3));
    EXPECT_EQ(fakeclser::ReadTimeouts().back(), 1000u + 400u);
    EXPECT_EQ(fakeclser::RateBits().back(), 8u);
    EXPECT_EQ(received_.Bytes(), "ABC");
}

// Three pairs of lines are expected: one from the entry point and one from GetSelectedPortIF, both
// called by Load, then one from the explicit call. The two callers differ in the space after the
// path and in the number of dots.
TEST_F(PlugInHostTest, StoredPathThatIsNoLibraryIsLoggedAtEveryCheck) {
    const std::string path = CopyFake("libclsernotlib.so", "clserbad.so");
    Choose(path, 1);
    Load();
    EXPECT_EQ(PortName(), "No settings");
    iface_->GetSelectedPortIF();
    EXPECT_EQ(PortName(), "No settings");
    EXPECT_EQ(LogLines(), (Lines{"Error in GetLumoraInterface = " + path + " ", "CameraLink DLL Lost.",
                                 "Error in GetSelectedPortIF = " + path, "CameraLink DLL Lost..",
                                 "Error in GetSelectedPortIF = " + path, "CameraLink DLL Lost.."}));
    EXPECT_EQ(Connect(), 8);
    EXPECT_EQ(LogLines().back(), "SafeSerialInit = 0, 3");
}

// The library itself is usable, so no loss is logged; it is the setup library's refusal to name
// index -1 that gives "No settings".
TEST_F(PlugInHostTest, NegativeStoredIndexGivesNoSettings) {
    Choose(CopyFake("libclserfull.so", "clserneg.so"), -1);
    Load();
    EXPECT_EQ(PortName(), "No settings");
    EXPECT_EQ(ports_->GetBaudRate(), 9600);
    EXPECT_TRUE(LogLines().empty());
}

// A second call must pick up the new library and index while handing out the same two table
// addresses, since a host may have kept them.
TEST_F(PlugInHostTest, EachCallOfTheEntryPointReadsTheSettingsAgain) {
    const std::string first = CopyFake("libclserfull.so", "clserone.so");
    const std::string second = CopyFake("libclserv10.so", "clsertwo.so");
    Choose(first, 0);
    Load();
    EXPECT_EQ(PortName(), "clserone_dll_00");
    Choose(second, 3);
    EXPECT_EQ(entry_(&host_), iface_);
    EXPECT_EQ(PortName(), "clsertwo_dll_03");
    EXPECT_EQ(iface_->GetSelectedPortIF(), ports_);
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(fakeclser::InitIndexes(), std::vector<uint32_t>{3});
    // Without keys of its own the port reads and writes with 1000 ms.
    ASSERT_EQ(ports_->SendData(reinterpret_cast<const unsigned char*>("?"), 1), 0);
    EXPECT_EQ(fakeclser::WriteTimeouts(), std::vector<uint32_t>{1000});
    fakeclser::Offer("!");
    ASSERT_TRUE(received_.WaitFor(1));
    // This library is read by the byte-wise loop, which passes the plain read time-out; the chunk
    // loop would have asked for 2000.
    EXPECT_EQ(fakeclser::ReadTimeouts().front(), 1000u);
}

}  // namespace
}  // namespace clplugin_test
