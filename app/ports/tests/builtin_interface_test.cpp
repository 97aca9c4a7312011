#include "app/ports/builtin_interface.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ports/simple_log.h"
#include "parvex.h"
#include "platform/files.h"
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
        portName_ = sim_.DevicePath().substr(5);  // "pts/N"
        ListPorts(portName_);
    }
    void TearDown() override {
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
    EXPECT_EQ(port->Connect(), 8);
    port->Term();
}

}  // namespace
