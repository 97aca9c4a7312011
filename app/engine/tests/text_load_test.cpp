// Replay of settings text files over the simulated camera.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include "app/engine/tests/simulator_fixture.h"
#include "tests/support/repeated_text.h"

namespace enginetest {
namespace {

using testsupport::Repeated;

// A file whose first read gives its first lines and whose next read hangs
// until the test lets it go, as a read of a network share that hangs; that
// read then gives the rest.
class HangingFile {
public:
    HangingFile(std::string first, std::string rest) : state_(std::make_shared<State>()) {
        state_->first = std::move(first);
        state_->rest = std::move(rest);
    }
    clCommandEngine::TextFileOpener Opener() const {
        return [state = state_](const std::string&) { return std::make_unique<Source>(state); };
    }
    bool WaitHanging() { return Wait([&] { return state_->hanging; }); }
    void Release() {
        std::lock_guard guard(state_->lock);
        state_->released = true;
        state_->cv.notify_all();
    }
    // The replay thread has let go of the file: it has ended.
    bool WaitClosed() { return Wait([&] { return state_->closed; }); }

private:
    struct State {
        std::mutex lock;
        std::condition_variable cv;
        std::string first, rest;
        int reads = 0;
        bool hanging = false, released = false, closed = false;
    };
    class Source : public platform::ByteSource {
    public:
        explicit Source(std::shared_ptr<State> state) : state_(std::move(state)) {}
        ~Source() override {
            std::lock_guard guard(state_->lock);
            state_->closed = true;
            state_->cv.notify_all();
        }
        ptrdiff_t Read(char* buffer, size_t size) override {
            std::unique_lock guard(state_->lock);
            const int read = state_->reads++;
            if (read == 1) {
                state_->hanging = true;
                state_->cv.notify_all();
                state_->cv.wait(guard, [&] { return state_->released; });
            }
            const std::string& bytes = read == 0 ? state_->first : read == 1 ? state_->rest : std::string();
            const size_t n = std::min(size, bytes.size());
            std::copy_n(bytes.data(), n, buffer);
            return static_cast<ptrdiff_t>(n);
        }

    private:
        std::shared_ptr<State> state_;
    };
    bool Wait(const std::function<bool()>& done) {
        std::unique_lock guard(state_->lock);
        return state_->cv.wait_for(guard, kWait, done);
    }
    std::shared_ptr<State> state_;
};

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
        "GA1\rGA2\r\n"  // a CR alone ends a line too
        "\t\tVOUT 1\n"
        " /not a comment\n"
        "@pause 300\n"
        "@PAUSE 5\r\n"
        "@pause\n"
        "\t\t\n"
        "LAST";
    EXPECT_EQ(Replay(file), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"GAIN 100", "GA1", "GA2", "VOUT 1", " /not a comment",
                                                 "@PAUSE 5", "LAST"}));
    const auto r = sim.Received();
    ASSERT_EQ(r.size(), 7u);
    // GA2 is echoed and sent as a command of its own once GA1's reply (its
    // EOT) is in.
    engine.Drain(poster);
    EXPECT_NE(engine.console.find(u"GA1\n\nGA2\n"), std::u16string::npos);
    // The pause lies between the fifth and the sixth command.
    EXPECT_GE(r[5].received - r[4].answered, std::chrono::milliseconds(300));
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
    // A long line is refused, never cut, and nothing after it is sent,
    // whatever its line end and encoding: one just too long, one of 8 MB
    // that is read through but not held, and lines whose held start would
    // pass for a command or a pause.
    const std::string a = "あ", aCp932 = "\x82\xA0";
    const std::string tooLong[] = {
        "OK\n" + std::string(500, 'x') + "\nNEVER\n",
        "OK\n" + std::string(size_t{8} << 20, 'x') + "\nNEVER\n",
        "OK\n" + Repeated(a, 499) + "\xF0\xA0\x80\x8B" "\nNEVER\n",  // U+2000B after 1497 bytes
        "OK\r\n@pause " + std::string(1492, '0') + "12\r\nNEVER\r\n",
        "OK\rGAIN " + Repeated(aCp932, 800) + "\rNEVER\r",
    };
    int sent = 0;
    for (const std::string& file : tooLong) {
        SCOPED_TRACE(file.substr(3, 12));
        engine.textLoadResults.clear();
        EXPECT_EQ(Replay(file), 1);
        EXPECT_EQ(Lines(), std::vector<std::string>(++sent, "OK"));
    }
    // Files that can't be read: none is waited on or read without end.
    const std::string fifo = dir_ + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {dir_ + "/missing.txt", dir_, std::string("/dev/null"), fifo,
                                    std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        engine.textLoadResults.clear();
        ASSERT_EQ(engine.StartTextLoad(path), 0);
        ASSERT_TRUE(engine.PumpUntil(poster, [&] { return !engine.textLoadResults.empty(); }));
        EXPECT_EQ(engine.textLoadResults.back(), 1);
    }
    std::remove(fifo.c_str());
    EXPECT_EQ(Lines(), std::vector<std::string>(sent, "OK"));
    EXPECT_TRUE(engine.boxes.empty());

    // Within the bound a line is sent whole: 499 characters of three bytes
    // each, and of two in CP932.
    engine.textLoadResults.clear();
    EXPECT_EQ(Replay(Repeated(a, 499) + "\r\nGAIN " + Repeated(aCp932, 494) + "\r\n"), 0);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + sent, lines.end()),
              (std::vector<std::string>{Repeated(a, 499), "GAIN " + Repeated(a, 494)}));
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
        engine.Drain(poster);  // the window has read all: the echo is posted anew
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

TEST_F(TextLoadTest, TheEndOfAStoppedReplayDoesNotEndTheNextOne) {
    ASSERT_EQ(engine.StartTextLoad(File("A\n")), 0);
    const auto posted = [&] {
        const auto order = poster.Order();
        return std::find(order.begin(), order.end(), EngineMessage::TextLoadDone) != order.end();
    };
    ASSERT_TRUE(WaitUntil(posted));
    // Stopped before its end is handled; the next replay starts at once.
    engine.StopTextLoad();
    ASSERT_EQ(engine.StartTextLoad(File("B\nC\n")), 0);
    ASSERT_TRUE(engine.PumpUntil(poster, [&] { return !engine.TextLoadActive; }));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(TextLoadTest, AReplayLeftInAHangingReadNeverTouchesALaterOne) {
    const struct {
        const char* name;
        bool disconnect;  // else Cancel receiving
        std::vector<int> results;
    } cases[] = {{"cancel receiving", false, {7, 0}}, {"disconnect", true, {0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.textLoadResults.clear();
        const size_t before = sim.Received().size();
        HangingFile hanging("GA1\n", "LATE\n");
        engine.TextLoadFileSource = hanging.Opener();
        ASSERT_EQ(engine.StartTextLoad("hanging.txt"), 0);
        ASSERT_TRUE(hanging.WaitHanging());  // GA1 is answered; the next line hangs
        if (c.disconnect) {
            engine.Disconnect();
            ASSERT_EQ(engine.Connect(), 0);
        } else {
            engine.OnCancelReceive();
            ASSERT_TRUE(engine.PumpUntil(poster, [&] { return !engine.textLoadResults.empty(); }));
            // The cancel has completed the idle engine: its result and its
            // done event are both in place (the next replay resets the event).
            ASSERT_TRUE(WaitUntil([&] {
                return engine.LastResult == kResultCancelled && engine.Events()->CommandDoneEvent.IsSet();
            }));
        }
        EXPECT_FALSE(engine.TextLoadActive);

        // The hanging read returns while the next replay runs.
        HangingFile next("GA1\n", "GA2\nGA3\n");
        engine.TextLoadFileSource = next.Opener();
        ASSERT_EQ(engine.StartTextLoad("next.txt"), 0);
        ASSERT_TRUE(next.WaitHanging());
        hanging.Release();
        ASSERT_TRUE(hanging.WaitClosed());
        next.Release();
        ASSERT_TRUE(engine.PumpUntil(poster, [&] { return !engine.TextLoadActive; }));
        ASSERT_TRUE(next.WaitClosed());
        engine.Drain(poster);
        EXPECT_EQ(engine.textLoadResults, c.results);
        const std::vector<std::string> lines = Lines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<ptrdiff_t>(before), lines.end()),
                  (std::vector<std::string>{"GA1", "GA1", "GA2", "GA3"}));
        EXPECT_TRUE(engine.boxes.empty());
    }
}

}  // namespace
}  // namespace enginetest
