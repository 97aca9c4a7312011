// The plug-in's settings entry over the Camera Link settings dialog,
// offscreen: the setup library's code is linked into this test and exported
// from it, so the plug-in's calls reach the copy whose dialog driver and file
// chooser the test installs.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "clplugin/tests/plugin_host.h"
#include "clsetup/cam_setting_dlg.h"
#include "uikit/control_id.h"
#include "uikit/modal_run.h"
#include "uikit/tests/file_chooser_fake.h"

namespace clplugin_test {
namespace {

using uikit::FindControl;

class SettingDlgTest : public PlugInHostTest {
protected:
    void SetUp() override {
        PlugInHostTest::SetUp();
        first_ = CopyFake("libclserfull.so", "clserone.so");
        second_ = CopyFake("libclserfull.so", "clsertwo.so");
        Choose(first_, 0);
        SetRate("clserone_dll_00", 19200);
        Load();
    }
    static bool Loaded(const std::string& path) {
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle) ::dlclose(handle);
        return handle != nullptr;
    }

    // An operator who browses to path, types the index, picks the rate and
    // presses the button (1 OK, 2 Cancel).
    uikit::ModalDriver Operator(const std::string& path, const QString& index, const QString& rate, int button) {
        return [=, this](QDialog& dialog) {
            auto& dlg = dynamic_cast<brevik::CCamSettingDlg&>(dialog);
            chooser_.answers.push_back(QString::fromStdString(path));
            dlg.OnBrowse();
            FindControl<QLineEdit>(&dlg, 28014)->setText(index);
            FindControl<QComboBox>(&dlg, 28202)->setCurrentText(rate);
            FindControl<QPushButton>(&dlg, button)->click();
        };
    }

    std::string first_, second_;
    uikit::RecordingFileChooser chooser_;
};

TEST_F(SettingDlgTest, ConfirmedChoiceIsTakenAtOnceAndStored) {
    uikit::ScopedModalDriver driver(Operator(second_, "3", "57600", 1));
    EXPECT_EQ(iface_->SettingDlg(), 1);
    EXPECT_EQ(PortName(), "clsertwo_dll_03");
    EXPECT_EQ(ports_->GetBaudRate(), 57600);
    EXPECT_EQ(platform::IniReadString(ini_, kChannel, "CameraLink DLL", ""), second_);
    EXPECT_EQ(platform::IniReadInt(ini_, kChannel, "CameraLink Serial Index", -1), 3u);
    EXPECT_EQ(platform::IniReadInt(ini_, "clsertwo_dll_03", kRateKey, 0), 57600u);

    // Before the host asks for the port again (as after the Cancel of its
    // own dialog), a connection opens the new library with the new index.
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(fakeclser::InitIndexes(), std::vector<uint32_t>{3});
    EXPECT_EQ(fakeclser::RateBits(), std::vector<uint32_t>{8});
    EXPECT_TRUE(Loaded(second_));
    EXPECT_FALSE(Loaded(first_));
}

TEST_F(SettingDlgTest, CancelChangesNothing) {
    const std::string before = platform::IniReadString(ini_, kChannel, "CameraLink DLL", "");
    uikit::ScopedModalDriver driver(Operator(second_, "5", "921600", 2));
    EXPECT_EQ(iface_->SettingDlg(), 0);
    EXPECT_EQ(PortName(), "clserone_dll_00");
    EXPECT_EQ(ports_->GetBaudRate(), 19200);
    EXPECT_EQ(platform::IniReadString(ini_, kChannel, "CameraLink DLL", ""), before);
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(fakeclser::InitIndexes(), std::vector<uint32_t>{0});
    EXPECT_TRUE(Loaded(first_));
}

}  // namespace
}  // namespace clplugin_test
