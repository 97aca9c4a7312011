// The program's core, its command engine and the built-in COM port against
// the camera simulator on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/core/application.h"
#include "app/core/tests/app_fixture.h"
#include "app/engine/tests/engine_harness.h"
#include "parvex.h"
#include "tests/fixtures/camsim/simulator.h"

namespace {

// Each test gets its own simulated camera, and a settings file that names the camera's
// pseudo-terminal as the built-in COM port. The simulator is opened first because the device name
// is read from it and goes into both the environment and the file.
class EndToEndTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        sim_.Camera().Define("GA", 2, 0, {5});
        sim_.Camera().SetMemoryDumpCommand("MD");
        sim_.Camera().SetIdentity("LX-SIM", "1.02", "000042");
        ASSERT_TRUE(sim_.Open());
        // Dropping the five characters of "/dev/" turns "/dev/pts/3" into "pts/3", the form the
        // settings and the port name use.
        const std::string portName = sim_.DevicePath().substr(5);  // "pts/N"
        ::setenv("PARVEX_EXTRA_PORTS", portName.c_str(), 1);
        ParvexEnumerationPorts();
        WriteFile("Lumora02_00.ini", "[CAMERA_COMM_Ch00]\r\nSelectInterface=COM port(Build In)\r\nCOM Port Name=" +
                                         portName + "\r\n[" + portName + "]\r\nBits per Second=115200\r\n");
    }
    void TearDown() override {
        sim_.Close();
        ProgramFolderTest::TearDown();
    }
    camsim::Simulator sim_;
};

TEST_F(EndToEndTest, ConnectSendReceiveAndDisconnectThroughTheBuiltInPort) {
    // Declared before the engine, which keeps raw pointers to this object's log and host
    // information, so the engine is destroyed first.
    clApplication app;
    app.ProgramFile = programFile_;
    ASSERT_EQ(app.Init(), 0);
    ASSERT_EQ(app.CurrentPort, &app.PortProxy);
    EXPECT_EQ(app.PortName, sim_.DevicePath().substr(5));
    EXPECT_EQ(app.BaudText, "115200 bps");

    enginetest::QueuePoster poster;
    enginetest::TestEngine engine(poster);
    // A callback rather than a stored pointer: the engine gets the port that is current at the
    // time it asks.
    engine.CurrentPortSource = [&] { return app.CurrentPort; };
    engine.Log = app.Log.get();
    engine.HostInfo = &app.HostInfo;
    ASSERT_EQ(engine.Connect(), 0);

    // The fixture defines GA with 5, so reading back 7 shows that this command reached the camera.
    ASSERT_TRUE(engine.RunReported(u"GA7\r"));
    EXPECT_EQ(engine.LastResult, kResultDone);
    EXPECT_EQ(sim_.Camera().Values("GA"), std::vector<int32_t>{7});
    ASSERT_TRUE(engine.RunReported(u"MD\r"));
    EXPECT_EQ(engine.LastResult, kResultDone);
    EXPECT_EQ(engine.TypeText, u"LX-SIM");
    EXPECT_EQ(engine.VersionText, u"1.02");
    EXPECT_EQ(engine.SerialText, u"000042");
    bool sawValue = false;
    // rfind with position 0 matches only at the start of a line, so a GA further along does not
    // count.
    for (const std::u16string& line : engine.cameraLines) sawValue = sawValue || line.rfind(u"GA", 0) == 0;
    EXPECT_TRUE(sawValue);

    engine.Disconnect();
    EXPECT_EQ(app.CurrentPort->IsConnected(), 0);
    app.Exit();
}

}  // namespace
