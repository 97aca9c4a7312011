/*
 * Writes a setting text for a loaded camera file and checks its header lines and the failure
 * result. The identity comes from an overridden method, so no camera has to answer.
 */
#include <gtest/gtest.h>

#include "app/core/application.h"
#include "app/core/tests/app_fixture.h"
#include "platform/files.h"
#include "tests/fixtures/camera/fixture_paths.h"

namespace {

// A program whose camera has told its identity.
class IdentifiedApp : public clApplication {
protected:
    Identity CameraIdentity() const override { return {"LX-SIM", "1.00", "000042"}; }
};

class SaveSettingTextTest : public ProgramFolderTest {};

TEST_F(SaveSettingTextTest, HeaderNamesProgramCameraFileAndIdentity) {
    IdentifiedApp app;
    app.ProgramFile = programFile_;
    ASSERT_EQ(app.Init(), 0);
    app.Camera.LoadCameraFile(kFixtureCameraFile);
    // The header takes the file name from this member, so it is set besides loading the file.
    app.CameraFile = kFixtureCameraFile;
    ASSERT_EQ(app.SaveSettingText(folder_ + "out.txt"), 0);
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(folder_ + "out.txt", text));
    EXPECT_EQ(text.rfind("// Lumora02 Ver.0.00\r\n", 0), 0u) << text;  // this test's program has no record
    for (const char* part : {"fixture_camera.ini", "Type=LX-SIM\r\n", "Ver.=1.00\r\n", "Serial=000042\r\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // The folder does not exist, so the file cannot be created.
    EXPECT_EQ(app.SaveSettingText(folder_ + "missing/out.txt"), 1);
    app.Exit();
}

}  // namespace
