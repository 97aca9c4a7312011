// Replay of settings text files over the simulated camera.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <thread>

#include "app/engine/tests/simulator_fixture.h"

namespace enginetest {
namespace {

class TextLoadTest : public SimulatorFixture {
protected:
    void SetUp() override {
        char dir[] = "/tmp/textloadXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        SimulatorFixture::SetUp();
    }
    void TearDown() override {
        SimulatorFixture::TearDown();
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    const std::string& File(const std::string& bytes) {
        path_ = dir_ + "/settings.txt";
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_;
    }
    // Starts the replay and handles messages until it reports its end.
    int Replay(const std::string& bytes) {
        if (engine.StartTextLoad(File(bytes)) != 0) return -1;
        EXPECT_TRUE(engine.TextLoadActive);
        if (!engine.PumpUntil(poster, [&] { return !engine.textLoadResults.empty(); })) return -2;
        EXPECT_FALSE(engine.TextLoadActive);
        return engine.textLoadResults.back();
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& r : sim.Received()) out.push_back(r.line);
        return out;
    }

    std::string dir_, path_;
};

TEST_F(TextLoadTest, SendsExactlyTheCommandLinesInOrderAndPaced) {
    const std::string file =
        "// Lumora02 1.00\r\n// Date = 2026/01/01 10:00:00\r\n\r\n"
        "GAIN 100\tremark\r\n"
        "\t\tVOUT 1\n"
        " /not a comment\n"
        "@pause 300\n"
        "@PAUSE 5\r\n"
        "@pause\n"
        "\t\t\n"
        "LAST";
    EXPECT_EQ(Replay(file), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"GAIN 100", "VOUT 1", " /not a comment", "@PAUSE 5", "LAST"}));
    const auto r = sim.Received();
    ASSERT_EQ(r.size(), 5u);
    // The pause lies between the third and the fourth command.
    EXPECT_GE(r[3].received - r[2].answered, std::chrono::milliseconds(300));
    EXPECT_TRUE(engine.boxes.empty());
}

TEST_F(TextLoadTest, EndsOnTheFirstCommandThatFails) {
    host.FirstRecvTimeout = 300;
    camsim::Script silent;
    silent.silent = true;
    sim.SetScript("THREE", silent);
    EXPECT_EQ(Replay("ONE\nTWO\nTHREE\nFOUR\nFIVE\n"), 5);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ONE", "TWO", "THREE"}));
    EXPECT_EQ(engine.boxes, (std::vector<std::pair<int, int>>{{33, 0}}));
}

TEST_F(TextLoadTest, ALineTooLongOrAnUnreadableFileEndsWithOne) {
    // The long line is refused, never cut, and nothing after it is sent.
    EXPECT_EQ(Replay("OK\n" + std::string(500, 'x') + "\nNEVER\n"), 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"OK"});
    // A file that can't be read.
    ASSERT_EQ(engine.StartTextLoad(dir_ + "/missing.txt"), 0);
    ASSERT_TRUE(engine.PumpUntil(poster, [&] { return engine.textLoadResults.size() == 2; }));
    EXPECT_EQ(engine.textLoadResults.back(), 1);
    EXPECT_TRUE(engine.boxes.empty());
}

TEST_F(TextLoadTest, CancelEndsTheReplayWithSevenAndNoMessage) {
    const struct {
        const char* name;
        bool silentFirst;  // cancel while the first command waits for its reply
    } cases[] = {{"during a command", true}, {"between two commands", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camsim::Script silent;
        silent.silent = true;
        if (c.silentFirst) sim.SetScript("A", silent);
        else sim.ClearScripts();
        const size_t before = sim.Received().size();
        engine.textLoadResults.clear();
        ASSERT_EQ(engine.StartTextLoad(File("A\n@pause 1500\nB\n")), 0);
        ASSERT_TRUE(sim.WaitForCommands(before + 1, 10000));
        if (!c.silentFirst) {
            // The first command has ended: the replay settles or pauses now.
            ASSERT_TRUE(WaitUntil([&] { return engine.LastResult == kResultDone; }));
        }
        engine.OnCancelReceive();
        ASSERT_TRUE(engine.PumpUntil(poster, [&] { return !engine.textLoadResults.empty(); }));
        EXPECT_EQ(engine.textLoadResults.back(), 7);
        EXPECT_EQ(sim.Received().size(), before + 1);
        EXPECT_TRUE(engine.boxes.empty());
    }
}

TEST_F(TextLoadTest, StopAndDisconnectEndAnEchoThatCannotBePosted) {
    for (const bool disconnect : {false, true}) {
        SCOPED_TRACE(disconnect ? "disconnect" : "stop");
        RecordingLog log;
        engine.Log = &log;
        poster.Refuse(EngineMessage::ConsoleOutput);
        ASSERT_EQ(engine.StartTextLoad(File("A\n")), 0);
        ASSERT_TRUE(poster.WaitRefusals(1));  // the replay's echo is retrying
        if (disconnect)
            engine.Disconnect();
        else
            engine.StopTextLoad();
        EXPECT_FALSE(engine.TextLoadActive);
        // The replay thread ended within the bound instead of being left running.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{});
        engine.Log = nullptr;
        poster.Accept();
        // After the stop the command handed over before it still ends.
        if (!disconnect) {
            ASSERT_TRUE(WaitUntil([&] { return !engine.IsBusy(); }));
        }
    }
}

TEST_F(TextLoadTest, StopAndDisconnectEndALongPauseEarly) {
    // The longest pause there is: its wait can't overflow.
    ASSERT_EQ(engine.StartTextLoad(File("A\n@pause 2147483647\nB\n")), 0);
    ASSERT_TRUE(sim.WaitForCommands(1, 10000));
    // A has ended and its settle is over: the replay is in the pause.
    ASSERT_TRUE(WaitUntil([&] { return engine.LastResult == kResultDone; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    engine.StopTextLoad();  // returns without waiting out the pause
    EXPECT_FALSE(engine.TextLoadActive);
    ASSERT_TRUE(WaitUntil([&] { return !engine.IsBusy(); }));  // A's reply is in

    ASSERT_EQ(engine.StartTextLoad(File("C\n@pause 600000\nD\n")), 0);
    ASSERT_TRUE(sim.WaitForCommands(2, 10000));
    engine.Disconnect();
    EXPECT_FALSE(engine.TextLoadActive);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "C"}));
    // Neither shows a result message.
    engine.Drain(poster);
    EXPECT_TRUE(engine.boxes.empty());
}

}  // namespace
}  // namespace enginetest
