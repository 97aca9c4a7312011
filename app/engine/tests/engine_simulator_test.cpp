// The engine end to end: a terminal port on the simulated camera's pty.
#include <gtest/gtest.h>

#include "app/engine/tests/simulator_fixture.h"

namespace enginetest {
namespace {

class EngineSimulatorTest : public SimulatorFixture {
protected:
    void DefineCamera(camsim::CameraState& camera) override {
        camera.Define("GAIN", 2, 0, {100});
        camera.SetMemoryDumpCommand("DUMP");
        camera.SetIdentity("LX-4K", "1.20", "A0042");
    }
};

TEST_F(EngineSimulatorTest, MemoryDumpFillsIdentityAndValues) {
    ASSERT_TRUE(engine.RunReported(u"GAIN321\r"));
    ASSERT_TRUE(engine.RunReported(u"DUMP\r"));
    EXPECT_EQ(engine.LastResult, kResultDone);
    EXPECT_EQ(engine.TypeText, u"LX-4K");
    EXPECT_EQ(engine.VersionText, u"1.20");
    EXPECT_EQ(engine.SerialText, u"A0042");
    // The first GAIN321 answers the set command and the second comes out of the dump, which thus
    // reports the value just set, not the initial 100.
    EXPECT_EQ(engine.cameraLines, (std::vector<std::u16string>{u"GAIN321", u"GAIN321"}));
    ASSERT_TRUE(sim.WaitForCommands(2, 10000));
    EXPECT_EQ(sim.Received()[1].line, "DUMP");
}

TEST_F(EngineSimulatorTest, SlowChunkedAnswersWithEchoAndTrailingBytes) {
    camsim::Script s;
    s.echo = true;
    s.chunkSize = 2;
    s.chunkDelayMs = 20;
    s.firstDelayMs = 50;
    s.afterEot = ">LATE\r";
    sim.SetScript("GAIN", s);
    ASSERT_TRUE(engine.RunReported(u"GAIN7\r"));
    EXPECT_EQ(engine.LastResult, kResultDone);
    // The echoed command is a plain line; the bytes after the EOT are console text only.
    EXPECT_EQ(engine.cameraLines, std::vector<std::u16string>{u"GAIN7"});
    // The command ends at the EOT while the late bytes may still be trickling in, two every 20 ms.
    engine.PumpUntil(poster, [&] { return engine.console.find(u">LATE\n") != std::u16string::npos; });
    // The first GAIN7 is the engine's own echo, the second the camera's; CR and EOT both show as
    // line breaks.
    EXPECT_EQ(engine.console, u"GAIN7\nGAIN7\n>GAIN7\n\n\n>LATE\n");
}

TEST_F(EngineSimulatorTest, SilenceAndHangUpEndWithAReceiveTimeout) {
    // The engine holds a pointer to host, so the shorter limits apply although it is already
    // connected.
    host.FirstRecvTimeout = 300;
    host.NextRecvTimeout = 300;
    camsim::Script silent;
    silent.silent = true;
    sim.SetScript("QUIET", silent);
    ASSERT_TRUE(engine.RunReported(u"QUIET\r"));
    EXPECT_EQ(engine.LastResult, kResultTimeout);

    camsim::Script noEot;
    noEot.noEot = true;
    sim.SetScript("GAIN", noEot);
    ASSERT_TRUE(engine.RunReported(u"GAIN\r"));
    EXPECT_EQ(engine.LastResult, kResultTimeout);
    // A complete reply line counts even when the missing EOT makes its command time out.
    EXPECT_EQ(engine.cameraLines, std::vector<std::u16string>{u"GAIN100"});

    camsim::Script bye;
    bye.hangUp = true;
    sim.SetScript("BYE", bye);
    ASSERT_TRUE(engine.RunReported(u"BYE\r"));
    EXPECT_EQ(engine.LastResult, kResultTimeout);
    // One box for each of the three timeouts.
    EXPECT_EQ(engine.boxes, (std::vector<std::pair<int, int>>(3, {33, 0})));
    engine.Disconnect();
    EXPECT_EQ(engine.CommState, kStateDisconnected);
}

TEST_F(EngineSimulatorTest, UnsolicitedBytesGoToTheConsoleOnly) {
    ASSERT_TRUE(sim.SendUnsolicited(">GAIN5\r\x04"));
    // Six characters of >GAIN5 plus a break each for CR and EOT make 8.
    ASSERT_TRUE(engine.PumpUntil(poster, [&] { return engine.console.size() >= 8; }));
    EXPECT_EQ(engine.console, u">GAIN5\n\n");
    EXPECT_TRUE(engine.cameraLines.empty());
    EXPECT_EQ(engine.LastResult, kResultNone);
    EXPECT_EQ(engine.CommState, kStateIdle);
}

}  // namespace
}  // namespace enginetest
