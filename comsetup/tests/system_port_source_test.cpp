// The machine's port source on a made-up sysfs tree and udev database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "parvex.h"
#include "system_port_source.h"
#include "test_support.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;

// std::ofstream does not create folders, so the parents are made first; the stream is a temporary
// and closes the file at the end of its statement.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Each test builds its own tree under root_, then reads it through the source that Source makes.
// Paths are joined as plain text, which works because TempFolder's path ends in '/'.
class SystemPortSourceTest : public ::testing::Test {
protected:
    // A tty entry with a device folder (or, with usbDevice, a link to the
    // interface folder of that USB device) and the given attributes.
    void Tty(const std::string& entry, bool withDevice, const std::string& type, const std::string& dev,
             const std::string& usbDevice = "") {
        const fs::path folder = root_ + "class/tty/" + entry;
        fs::create_directories(folder);
        if (!type.empty()) WriteFile(folder / "type", type + "\n");
        if (!dev.empty()) WriteFile(folder / "dev", dev + "\n");
        // A USB device takes precedence over withDevice, which is why the USB calls below can pass
        // false and still get a device.
        if (!usbDevice.empty()) {
            const fs::path usbInterface = root_ + "devices/" + usbDevice + "/1-1:1.0";
            fs::create_directories(usbInterface);
            fs::create_directory_symlink(usbInterface, folder / "device");
        } else if (withDevice) {
            fs::create_directories(folder / "device");
        }
    }
    SystemPortSource Source(const std::string& extra) const {
        return SystemPortSource(root_ + "class/tty/", root_ + "udev/", extra);
    }

    // Must stay declared before root_, whose initialiser reads its path.
    test::TempFolder temp_;
    std::string root_ = temp_.Path();
};

TEST_F(SystemPortSourceTest, ListsRealDevicesWithDescriptionsAndExtraPorts) {
    // Has a device folder like ttyS1, so its type of 0 is what keeps it out of the expected list.
    Tty("ttyS0", true, "0", "4:64");  // serial-core placeholder without a UART
    Tty("ttyS1", true, "4", "4:65");
    WriteFile(root_ + "class/tty/ttyS1/uevent", "MAJOR=4\nMINOR=65\nDEVNAME=ttyS1\n");
    // The database file is named "c" plus the content of dev: 4:65 gives c4:65.
    WriteFile(root_ + "udev/c4:65", "S:serial/by-path/x\nE:ID_MODEL_FROM_DATABASE=16550A UART\n");
    Tty("tty0", false, "", "4:0");    // a virtual terminal: no device
    // The link ends at the interface folder, while the attributes below are written one level
    // above it.
    Tty("ttyUSB0", false, "", "188:0", "usb1/1-1");
    WriteFile(root_ + "devices/usb1/1-1/idVendor", "0403\n");
    WriteFile(root_ + "devices/usb1/1-1/product", "FT232R USB UART\n");
    WriteFile(root_ + "devices/usb1/1-1/manufacturer", "FTDI\n");
    // There is no product file here, so the manufacturer is the expected description.
    Tty("ttyUSB1", false, "", "188:1", "usb2/2-1");
    WriteFile(root_ + "devices/usb2/2-1/idVendor", "1234\n");
    WriteFile(root_ + "devices/usb2/2-1/manufacturer", "Maker only\n");
    Tty("ttyACM0", true, "", "166:0");
    // The encoded model is expected to win over ID_MODEL: \x20 turns into a space and \x2f into
    // '/', and the 2 after it stays text.
    WriteFile(root_ + "udev/c166:0", "E:ID_MODEL=Line_Bridge\nE:ID_MODEL_ENC=Line\\x20Bridge\\x2f2\n");
    Tty("usb!ttyGS0", true, "", "");  // the kernel writes '/' of the name as '!'

    // The empty items, between the colons and after the last one, must add no port.
    EnumeratePorts(Source("pts/5::pts/17:"));

    const struct {
        const char* name;
        const char* path;
        const char* description;
    } expected[] = {
        {"pts/17", "/dev/pts/17", ""},
        {"pts/5", "/dev/pts/5", ""},
        {"ttyACM0", "/dev/ttyACM0", "Line Bridge/2"},
        {"ttyS1", "/dev/ttyS1", "16550A UART"},
        {"ttyUSB0", "/dev/ttyUSB0", "FT232R USB UART"},
        {"ttyUSB1", "/dev/ttyUSB1", "Maker only"},
        {"usb/ttyGS0", "/dev/usb/ttyGS0", ""},
    };
    // An assertion that ends the test, since the loop would otherwise index expected by a count
    // that does not match it.
    ASSERT_EQ(ParvexGetNumOfPorts(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < ParvexGetNumOfPorts(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(ParvexGetPortNameA(i), expected[i].name);
        EXPECT_STREQ(ParvexGetFileNameA(i), expected[i].path);
        EXPECT_STREQ(ParvexGetDescriptionA(i), expected[i].description);
    }
}

TEST_F(SystemPortSourceTest, MissingFoldersGiveOnlyTheExtraPorts) {
    EXPECT_EQ(Source("").SerialNames(), std::vector<std::string>{});
    EXPECT_EQ(Source("ttyV0").SerialNames(), std::vector<std::string>{"ttyV0"});
    EXPECT_TRUE(Source("ttyV0").Descriptions().empty());
}

TEST_F(SystemPortSourceTest, ExtraPortsAreNamedRelativeToDev) {
    // "/dev/" alone leaves no name once the prefix is gone, so it is dropped like the empty item.
    EXPECT_EQ(Source("/dev/pts/3:pts/4::/dev/ttyV1:/dev/").SerialNames(),
              (std::vector<std::string>{"pts/3", "pts/4", "ttyV1"}));
}

}  // namespace
}  // namespace parvex
