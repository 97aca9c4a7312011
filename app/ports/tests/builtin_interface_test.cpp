/*
 * Runs the built-in COM port interface against a simulated camera on a pseudo-terminal, from the
 * port name stored in an ini file to an open connection. SetUp makes a folder, ini path, log and
 * device for the test and puts the device on the port list; the test writes the ini, then Start
 * initialises the interface and returns its table. BuiltInPort, BuiltInPortCtrl and BuiltInDialog
 * outlive the fixture, so TearDown puts the dialog functions back and clears the log pointer.
 */
#include "app/ports/builtin_interface.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ports/simple_log.h"
#include "parvex.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "tests/fixtures/camsim/simulator.h"

namespace {

class BuiltInInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("builtin_if_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        ini_ = (dir_ / "Lumora02_00.ini").string();
        iniW_ = platform::Utf8ToUtf16(ini_);
        host_.IniPath = iniW_.c_str();
        host_.CommSection = u"CAMERA_COMM_Ch00";
        host_.SendTimeout = 4321;
        log_ = std::make_unique<clSimpleLog>((dir_ / "log.txt").string());
        BuiltInPortCtrl.Log = log_.get();
        BuiltInPortCtrl.IniPath = ini_;
        ASSERT_TRUE(sim_.Open());
        // Cuts the five characters of "/dev/": "/dev/pts/3" becomes "pts/3", the form in which the
        // port is listed and stored.
        portName_ = sim_.DevicePath().substr(5);  // "pts/N"
        ListPorts(portName_);
    }
    void TearDown() override {
        BuiltInDialog = {ParvexSettingDlgExW, ParvexGetLastSelect};
        // The log object goes with the fixture while BuiltInPortCtrl stays, so the pointer must
        // not be left behind.
        BuiltInPortCtrl.Log = nullptr;
        sim_.Close();
        ListPorts("");
        std::filesystem::remove_all(dir_);
    }
    static void ListPorts(const std::string& extra) {
        ::setenv("PARVEX_EXTRA_PORTS", extra.c_str(), 1);
        ParvexEnumerationPorts();
    }
    void WriteIni(const std::string& text) { std::ofstream(ini_, std::ios::binary) << text; }
    const PlugInIF* Start() {
        InitBuiltInInterface();
        return GetBuiltInInterface(&host_);
    }
    std::string PortName(const PlugInIF* iface) { return platform::Utf16ToUtf8(iface->GetPortName()); }
    std::string LogText() {
        std::string bytes;
        platform::ReadWholeFile(log_->Path, bytes);
        return bytes;
    }

    std::filesystem::path dir_;
    std::string ini_;
    std::u16string iniW_;
    PlugInHostInfo host_{};
    std::unique_ptr<clSimpleLog> log_;
    camsim::Simulator sim_;
    std::string portName_;
};

TEST_F(BuiltInInterfaceTest, NoStoredPortMeansNoSettingsQuietly) {
    const PlugInIF* iface = Start();
    EXPECT_EQ(iface->IsAvailable(), 1);
    EXPECT_EQ(std::u16string(iface->GetInterfaceName()), u"COM port(Build In)");
    EXPECT_EQ(PortName(iface), "No settings");
    EXPECT_EQ(BuiltInPort.Info.FilePath, "");
    EXPECT_EQ(LogText(), "");
}

TEST_F(BuiltInInterfaceTest, StoredPortThatIsGoneIsLoggedOnce) {
    WriteIni("[CAMERA_COMM_Ch00]\r\nCOM Port Name=ttyGONE9\r\n");
    const PlugInIF* iface = Start();
    EXPECT_EQ(PortName(iface), "No settings");
    // The blank ends the time stamp, and the single full stop before CR LF tells this message from
    // "COMport Lost..", which the check at selection writes.
    EXPECT_NE(LogText().find(" COMport Lost.\r\n"), std::string::npos);
    iface->GetSelectedPortIF();  // "No settings" is no name: nothing more is logged
    EXPECT_EQ(LogText().find("COMport Lost.."), std::string::npos);
}

TEST_F(BuiltInInterfaceTest, StoredPortIsUsedAndCheckedAgainWhenSelected) {
    WriteIni("[CAMERA_COMM_Ch00]\r\nCOM Port Name=" + portName_ + "\r\n[" + portName_ +
             "]\r\nBits per Second=57600\r\n");
    const PlugInIF* iface = Start();
    EXPECT_EQ(PortName(iface), portName_);
    EXPECT_EQ(BuiltInPort.Info.FilePath, "/dev/" + portName_);
    const PortIF* port = iface->GetSelectedPortIF();
    ASSERT_TRUE(PortTableComplete(port));
    // Asked before Init, so 57600 shows that the stored rate is loaded by the time the port is
    // selected.
    EXPECT_EQ(port->GetBaudRate(), 57600);

    EXPECT_EQ(port->SetRecvCallback(nullptr, nullptr), 3);
    EXPECT_EQ(port->GetTimeout(nullptr), 3);
    ASSERT_EQ(port->Init(), 0);
    ASSERT_EQ(port->Connect(), 0);
    unsigned int timeout = 0;
    ASSERT_EQ(port->GetTimeout(&timeout), 0);
    EXPECT_EQ(timeout, 4321u);  // the host's send time-out at connect
    port->Disconnect();
    port->Term();

    ListPorts("");  // the port disappears from the list
    iface->GetSelectedPortIF();
    EXPECT_EQ(PortName(iface), "No settings");
    EXPECT_NE(LogText().find(" COMport Lost..\r\n"), std::string::npos);
    EXPECT_EQ(port->Init(), 0);
    // The device itself still exists, so this 8 comes from the selection having given the port up,
    // not from a missing device.
    EXPECT_EQ(port->Connect(), 8);
    port->Term();
}

// The operator of the settings dialog, as the setup library reports it.
struct Operator {
    static inline intptr_t endCode = 2;
    static inline COMportPara edited{};
    static inline std::u16string chosen;
    static int Dialog(const char16_t*, const char16_t*, const char16_t*, COMportPara* para, intptr_t* end, int) {
        *end = endCode;
        if (endCode == 1) *para = edited;
        return 0;
    }
    // Looks the chosen name up in the current port list, so the test's port has to be listed
    // before the dialog runs.
    static int LastSelect(int* index) {
        *index = ParvexGetIndexW(chosen.c_str());
        return 0;
    }
};

TEST_F(BuiltInInterfaceTest, ConfirmedSettingsStoreThePortAndItsSevenKeys) {
    WriteIni("[CAMERA_COMM_Ch00]\r\nCOM Port Name=ttyGONE9\r\n");
    const PlugInIF* iface = Start();
    BuiltInDialog = {Operator::Dialog, Operator::LastSelect};
    Operator::endCode = 1;
    // In field order: 115200 bits per second, 7 data bits, parity 1, stop bits 2, flow control 1,
    // then the receive and send buffer sizes. The file checked below spells the codes out as Odd,
    // 2 and Xon/Xoff.
    Operator::edited = {115200, 7, 1, 2, 1, 4096, 2048};
    Operator::chosen = platform::Utf8ToUtf16(portName_);
    EXPECT_EQ(iface->SettingDlg(), 1);
    EXPECT_EQ(PortName(iface), portName_);
    EXPECT_EQ(BuiltInPort.Info.FilePath, "/dev/" + portName_);
    const std::string text = platform::IniDocument::Load(ini_).GetString("CAMERA_COMM_Ch00", "COM Port Name", "");
    EXPECT_EQ(text, portName_);
    std::string bytes;
    platform::ReadWholeFile(ini_, bytes);
    // One search for the whole section checks the order of the seven keys and their CR LF line
    // ends along with the values.
    EXPECT_NE(bytes.find("[" + portName_ + "]\r\nBits per Second=115200\r\nData bits=7\r\nParity=Odd\r\n"
                         "Stop bits=2\r\nFlow control=Xon/Xoff\r\nRecv buffer size=4096\r\n"
                         "Send buffer size=2048\r\n"),
              std::string::npos)
        << bytes;
}

TEST_F(BuiltInInterfaceTest, CancelledSettingsLeaveTheFileAsItWas) {
    const std::string before = "[CAMERA_COMM_Ch00]\r\nCOM Port Name=" + portName_ + "\r\n[" + portName_ +
                               "]\r\nBits per Second=57600\r\n";
    WriteIni(before);
    const PlugInIF* iface = Start();
    BuiltInDialog = {Operator::Dialog, Operator::LastSelect};
    Operator::endCode = 2;
    // Unlike the stored values: had the cancelled dialog passed them on, the rate checked below
    // would be 1200 and not 57600.
    Operator::edited = {1200, 5, 2, 0, 2, 1, 1};
    EXPECT_EQ(iface->SettingDlg(), 0);
    std::string bytes;
    platform::ReadWholeFile(ini_, bytes);
    EXPECT_EQ(bytes, before);
    EXPECT_EQ(PortName(iface), portName_);
    EXPECT_EQ(BuiltInPort.Para.BitsPerSecond, 57600);
}

TEST_F(BuiltInInterfaceTest, DtrControlRaisesDtrAtConnect) {
    // A pseudo-terminal has no DTR line: raising it fails with 14.
    struct Case {
        const char* value;
        int dtr;
        int connect;
    } cases[] = {{nullptr, 0, 0}, {"0", 0, 0}, {"1", 1, 14}, {"7", 1, 14}};
    // A stored value other than 0 counts as 1, so "7" tries DTR as "1" does, and an absent key
    // counts as 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "absent");
        std::string text = "[CAMERA_COMM_Ch00]\r\nCOM Port Name=" + portName_ + "\r\n";
        if (c.value) text += std::string("[COM port(Build In)]\r\nDTR Control=") + c.value + "\r\n";
        WriteIni(text);
        const PortIF* port = Start()->GetSelectedPortIF();
        EXPECT_EQ(BuiltInPort.DtrControl, c.dtr);
        ASSERT_EQ(port->Init(), 0);
        EXPECT_EQ(port->Connect(), c.connect);
        // The log grows across the cases: once a case has failed with 14 its line stays, so the
        // cases that connect without error have to come first.
        EXPECT_EQ(LogText().find("Set DTR  Fail") != std::string::npos, c.connect == 14);
        // Needed after a 14 too, because that failure leaves the device open, and the next Connect
        // would answer 1.
        port->Disconnect();
        port->Term();
    }
}

TEST_F(BuiltInInterfaceTest, ExtraPortGivenWithItsDevicePathOpens) {
    ListPorts(sim_.DevicePath());  // "/dev/pts/N" as well as "pts/N"
    WriteIni("[CAMERA_COMM_Ch00]\r\nCOM Port Name=" + portName_ + "\r\n");
    const PortIF* port = Start()->GetSelectedPortIF();
    // The path is used as it was listed, while the ini still finds the port by its short name.
    EXPECT_EQ(BuiltInPort.Info.FilePath, sim_.DevicePath());
    ASSERT_EQ(port->Init(), 0);
    EXPECT_EQ(port->Connect(), 0);
    port->Disconnect();
    port->Term();
}

}  // namespace
