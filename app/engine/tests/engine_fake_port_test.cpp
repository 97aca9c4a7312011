// The engine over a port whose timing the test controls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/engine/tests/engine_harness.h"
#include "app/ports/simple_log.h"

namespace enginetest {
namespace {

// The test thread plays the window by pumping the poster, while the engine's own threads talk to
// the port. Their work becomes visible with a delay, so a test pumps messages, waits for the done
// event or calls WaitSent before it checks a result.
class EngineFakePortTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both limits are long so that no timeout ends a command in a test about something else;
        // the timeout test lowers them to 200 before it connects.
        host.FirstRecvTimeout = 20000;
        host.NextRecvTimeout = 20000;
        engine.HostInfo = &host;
        engine.CurrentPortSource = [this] { return &port; };
    }
    // A failed ASSERT in here returns from this helper only; the test that called it runs on.
    void ConnectOk() { ASSERT_EQ(engine.Connect(), 0); }

    PlugInHostInfo host{};
    QueuePoster poster;
    FakePort port;
    // Declared last, so it is destroyed first: its destructor disconnects, which still needs the
    // port, the poster and the host settings above.
    TestEngine engine{poster};
};

// A reply line counts for the model only if it starts with '>' and has text after it; CR or EOT
// ends it. The console instead shows every received byte as one unit, with control bytes as line
// feeds, so ">OK\r\n\x04" gives one line but three line feeds. The case with a zero byte passes
// its length of 6, because a plain literal would stop at the zero.
TEST_F(EngineFakePortTest, RepliesBecomeLinesConsoleTextAndResult) {
    const struct {
        const char* name;
        std::string reply;
        std::vector<std::u16string> lines;  // handed to the camera model
        std::u16string consoleTail;
    } cases[] = {
        {"CR LF gives no empty line", ">OK\r\n\x04", {u"OK"}, u">OK\n\n\n"},
        {"last line ended by EOT", ">OK\x04", {u"OK"}, u">OK\n"},
        {"bytes after the EOT: console only", ">A\r>B\n\x04>C\r", {u"A", u"B"}, u">A\n>B\n\n>C\n"},
        {"'>' alone and plain lines", ">\rplain\r>V\r\x04", {u"V"}, u">\nplain\n>V\n\n"},
        {"zero byte left out of the line", std::string(">A\0B\r\x04", 6), {u"AB"}, u">A\nB\n\n"},
        {"UTF-8 reply decoded, console keeps the bytes", ">T\xE3\x82\xAB\r\x04", {u"T\u30AB"},
         u">T\u00E3\u0082\u00AB\n\n"},
        {"CP932 reply decoded", ">T\x83\x4A\r\x04", {u"T\u30AB"}, u">T\u0083J\n\n"},
    };
    ConnectOk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The port calls this on the engine's sending thread, so it is replaced only between
        // commands. It holds c by reference, which lasts until the command of this round is done.
        port.responder = [&](const std::string&) { return c.reply; };
        engine.cameraLines.clear();
        engine.console.clear();
        ASSERT_TRUE(engine.RunReported(u"CMD\r"));
        // The console message may still be queued behind the command's end.
        engine.PumpUntil(poster, [&] { return engine.console.size() >= 4 + c.consoleTail.size(); });
        EXPECT_EQ(engine.LastResult, kResultDone);
        EXPECT_EQ(engine.cameraLines, c.lines);
        // The echo "CMD\n" comes first, with the command's CR shown as a line feed; its 4 units
        // are the 4 in the wait above.
        EXPECT_EQ(engine.console, u"CMD\n" + c.consoleTail);
        EXPECT_TRUE(engine.boxes.empty());
    }
    EXPECT_EQ(port.Sent().back(), "CMD\r");
}

// The text after the first key runs to the end of the line, even where it holds another key: "ABC
// Type=LX Ver.=2" sets the type to "LX Ver.=2" and leaves the version to the next line, and
// "Serial=Serial=9" gives "Serial=9". Lines used this way are not handed to the camera model.
TEST_F(EngineFakePortTest, IdentityLinesFillTheIdentityTexts) {
    ConnectOk();
    port.responder = [](const std::string&) {
        return std::string(">ABC Type=LX Ver.=2\r>Ver.=1.5\r>Serial=Serial=9\r>GAIN 5\r\x04");
    };
    ASSERT_TRUE(engine.RunReported(u"X\r"));
    EXPECT_EQ(engine.TypeText, u"LX Ver.=2");
    EXPECT_EQ(engine.VersionText, u"1.5");
    EXPECT_EQ(engine.SerialText, u"Serial=9");
    EXPECT_EQ(engine.cameraLines, std::vector<std::u16string>{u"GAIN 5"});
}

TEST_F(EngineFakePortTest, LineEndedByEotIsQueuedBeforeTheCommandCompletes) {
    ConnectOk();
    port.responder = [](const std::string&) { return std::string(">LAST\x04"); };
    ASSERT_TRUE(engine.RunReported(u"X\r"));
    // The poster's order list keeps messages that were already handled, so it can be searched
    // after the command is over. CommandDone is surely in it, since RunReported returned true;
    // only the lines message needs the check against the end.
    const auto order = poster.Order();
    const auto lines = std::find(order.begin(), order.end(), EngineMessage::ResponseLines);
    const auto done = std::find(order.begin(), order.end(), EngineMessage::CommandDone);
    ASSERT_NE(lines, order.end());
    EXPECT_LT(lines - order.begin(), done - order.begin());
}

// The second case leaves two kinds of rest: PART is a complete line, MORE is one without an end.
// Both cases and their follow-up commands share one connection, so a timeout must leave the engine
// ready for use.
TEST_F(EngineFakePortTest, ReceiveTimeoutsEndWithFiveAndOneMessage) {
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {
        {"no first byte", ""},
        {"reply stops before EOT", ">PART\r>MORE"},
    };
    host.FirstRecvTimeout = 200;
    host.NextRecvTimeout = 200;
    ConnectOk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.boxes.clear();
        port.responder = [&](const std::string&) { return c.reply; };
        ASSERT_TRUE(engine.RunReported(u"X\r"));
        EXPECT_EQ(engine.LastResult, kResultTimeout);
        // Comparing the whole list also proves that the box is shown once, not once per wait that
        // ran out.
        EXPECT_EQ(engine.boxes, (std::vector<std::pair<int, int>>{{33, 0}}));
        EXPECT_EQ(engine.CommState, kStateIdle);
        // The next command gets its own reply, with nothing of the last one.
        engine.cameraLines.clear();
        port.responder = [](const std::string&) { return std::string(">OK\x04"); };
        ASSERT_TRUE(engine.RunReported(u"Y\r"));
        EXPECT_EQ(engine.LastResult, kResultDone);
        EXPECT_EQ(engine.cameraLines, std::vector<std::u16string>{u"OK"});
    }
}

TEST_F(EngineFakePortTest, ALineLeftByACancelNeverReachesTheNextReply) {
    ConnectOk();
    ASSERT_EQ(engine.SendReportedCommand(u"X\r"), 0);
    ASSERT_TRUE(port.WaitSent(1));
    // The line comes in two pieces and without an end, so the engine has to hold it while it waits
    // for more.
    port.Deliver(">HA");
    port.Deliver("LF");
    // The cancel is seen only after the received bytes have been drained.
    engine.PumpUntil(poster, [&] { return engine.console.find(u"HALF") != std::u16string::npos; });
    engine.OnCancelReceive();
    ASSERT_TRUE(engine.PumpUntil(poster, [&] { return engine.commandsDone == 1; }));
    port.responder = [](const std::string&) { return std::string(">OK\x04"); };
    ASSERT_TRUE(engine.RunReported(u"Y\r"));
    // The list was not cleared after the cancel, so its single entry shows two things: HALF was
    // not handed over as a line of its own, and it was not put in front of OK.
    EXPECT_EQ(engine.cameraLines, std::vector<std::u16string>{u"OK"});
}

TEST_F(EngineFakePortTest, AReplyLineWithoutEndKeepsWhatTheModelReads) {
    ConnectOk();
    // Longer than the model reads, short enough for the receive ring.
    const std::string longLine = ">" + std::string(2000, 'A');
    port.responder = [&](const std::string&) { return longLine + "\x04"; };
    ASSERT_TRUE(engine.RunReported(u"X\r"));
    ASSERT_EQ(engine.cameraLines.size(), 1u);
    // The rest of the 2000 characters is dropped, but the line is still delivered, once, when the
    // EOT ends it. The '>' does not count towards the kept units.
    EXPECT_EQ(engine.cameraLines[0], std::u16string(kReplyTextUnits, u'A'));
}

// The limit is 256 bytes after the '>', and a character that does not fit whole is left out.
// UTF-8: 11 + 81 * 3 = 254, so 81 characters stay. CP932 after "Serial=x": 8 + 124 * 2 = 256, an
// exact fit. After "Serial=": 7 + 124 * 2 = 255, and the last byte would be half a character.
// After "OK ": 3 + 126 * 2 = 255, likewise.
TEST_F(EngineFakePortTest, ALongReplyLineKeepsItsEncoding) {
    // 11 bytes of "Serial=SN-x", then three-byte characters: the 82nd
    // crosses the 256th byte.
    std::string utf8 = "Serial=SN-x";
    std::u16string serial = u"SN-x";
    for (int i = 0; i < 100; ++i) {
        utf8 += i % 2 ? "本" : "日";
        if (i < 81) serial += i % 2 ? u'本' : u'日';
    }
    std::string ka, a;  // CP932: カ has an ASCII second byte, あ two bytes that look like UTF-8
    for (int i = 0; i < 200; ++i) ka += "\x83\x4A";
    for (int i = 0; i < 130; ++i) a += "\x82\xA0";
    // The start is taken by value and the result is returned as a copy, so the literals passed in
    // stay reusable and no reference to the parameter escapes.
    const auto text = [](std::u16string start, size_t count, char16_t c) { return start.append(count, c); };
    const struct {
        const char* name;
        std::string reply;
        std::u16string seen;  // the serial number, or the line the model gets
    } cases[] = {
        {"UTF-8 cut before the character that does not fit", ">" + utf8, serial},
        {"CP932 stays CP932", ">Serial=x" + ka, text(u"x", 124, u'カ')},
        {"CP932 serial cut on a character", ">Serial=" + a, text(u"", 124, u'あ')},
        {"CP932 value cut on a character", ">OK " + a, text(u"OK ", 126, u'あ')},
        {"CP932 lead byte at the cut", ">" + std::string(255, 'A') + "\x82\xA0", text(u"", 255, u'A')},
    };
    ConnectOk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.cameraLines.clear();
        port.responder = [&](const std::string&) { return c.reply + "\r\x04"; };
        ASSERT_TRUE(engine.RunReported(u"X\r"));
        // Serial lines end up in SerialText and never in cameraLines, so the two kinds are checked
        // in different places. SerialText is not cleared between rounds; the three expected
        // serials differ, so an old value cannot pass for a new one.
        if (c.reply.starts_with(">Serial=")) {
            EXPECT_EQ(engine.SerialText, c.seen);
        } else {
            ASSERT_EQ(engine.cameraLines.size(), 1u);
            EXPECT_EQ(engine.cameraLines[0], c.seen);
        }
    }
}

// A refused post must leave no mark behind that says a message is still on its way; otherwise the
// next connection would wait for it and post nothing of that kind.
TEST_F(EngineFakePortTest, APostGivenUpAtDisconnectDoesNotSilenceTheNextConnection) {
    const struct {
        const char* name;
        EngineMessage message;
    } cases[] = {{"console", EngineMessage::ConsoleOutput}, {"reply lines", EngineMessage::ResponseLines}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QueuePoster q;
        TestEngine e(q);
        e.HostInfo = &host;
        e.CurrentPortSource = [this] { return &port; };
        // The command thread is still trying to post when the connection goes.
        q.Refuse(c.message);
        ASSERT_EQ(e.Connect(), 0);
        port.responder = [](const std::string&) { return std::string(">FIRST\r\x04"); };
        // Each case provokes its own message: bytes that come without a command make console
        // output only, while reply lines need a command, whose reply the responder delivers.
        if (c.message == EngineMessage::ConsoleOutput)
            port.Deliver("unasked\r");
        else
            ASSERT_EQ(e.SendCommand(u"A\r"), 0);
        // Disconnect has to come while the post is being refused, so the test first waits until
        // one refusal has happened.
        ASSERT_TRUE(q.WaitRefusals(1));
        e.Disconnect();
        q.Accept();
        // Messages of the first connection are handled and their text thrown away, so that what is
        // checked below can come only from the second one.
        e.Drain(q);
        e.console.clear();
        e.cameraLines.clear();

        ASSERT_EQ(e.Connect(), 0);
        port.responder = [](const std::string&) { return std::string(">OK\r\x04"); };
        ASSERT_TRUE(e.RunReported(u"B\r"));
        EXPECT_TRUE(e.PumpUntil(q, [&] { return e.console.find(u">OK") != std::u16string::npos; }));
        EXPECT_EQ(e.cameraLines, std::vector<std::u16string>{u"OK"});
        e.Disconnect();
    }
}

// A read takes what the console ring holds when it reads; what comes in
// while the window shows it is told by a message of its own, which the
// window paces as any other, so one read never chases a flood.
TEST_F(EngineFakePortTest, TextThatComesWhileAReadShowsIsToldAgain) {
    // Takes one message without waiting and handles it, or returns false if none is queued. A wait
    // of zero is enough because no other thread takes part: the echo runs on the test thread,
    // without a connection.
    const auto read = [&] {
        std::pair<EngineMessage, intptr_t> m;
        if (!poster.Next(m, std::chrono::milliseconds(0))) return false;
        EXPECT_EQ(m.first, EngineMessage::ConsoleOutput);
        engine.Dispatch(m.first, m.second);
        return true;
    };
    engine.EchoToConsole(u"A\n");
    // The hook runs once, from inside the append of "A\n", so "B\n" enters the ring while the
    // first read is still at work.
    engine.whileShowing = [&] { engine.EchoToConsole(u"B\n"); };
    ASSERT_TRUE(read());
    EXPECT_EQ(engine.consolePieces, std::vector<std::u16string>{u"A\n"});
    ASSERT_TRUE(read());
    EXPECT_EQ(engine.consolePieces, (std::vector<std::u16string>{u"A\n", u"B\n"}));
    // Two echoes give exactly two messages; no third one arrives for an empty ring.
    EXPECT_FALSE(read());
}

TEST_F(EngineFakePortTest, SendFailureEndsWithSevenLogsAndShowsTransmitTimeout) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/enginelogXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string logPath = std::string(dir) + "/log.txt";
    clSimpleLog log(logPath);
    engine.Log = &log;
    // The port returns this value without calling the responder, so the command fails before any
    // reply could come.
    port.sendResult = 1;
    ConnectOk();
    ASSERT_TRUE(engine.RunReported(u"X\r"));
    EXPECT_EQ(engine.LastResult, kResultSendFailed);
    EXPECT_EQ(engine.boxes, (std::vector<std::pair<int, int>>{{68, 0}}));
    // The elapsed time stopped at once.
    engine.PumpUntil(poster, [&] { return engine.GetElapsedText() == "00:00"; });
    EXPECT_EQ(engine.GetElapsedText(), "00:00");
    std::stringstream text;
    text << std::ifstream(logPath).rdbuf();
    EXPECT_NE(text.str().find(" SendData failed\r\n"), std::string::npos);
    // The log is a local and is destroyed before the fixture's engine, which disconnects in its
    // destructor, so the pointer is taken away first.
    engine.Log = nullptr;
    std::remove(logPath.c_str());
    // rmdir removes only an empty directory, hence the file goes first.
    rmdir(dir);
}

TEST_F(EngineFakePortTest, HandOverClaimsTheEngineAtOnce) {
    ConnectOk();
    EXPECT_EQ(engine.SendCommand(u"A\r"), 0);
    // Busy from the hand-over on, whether or not the thread took it yet.
    EXPECT_TRUE(engine.IsBusy());
    // With no responder set, the first command stays unanswered and the engine is sure to be still
    // busy here.
    EXPECT_EQ(engine.SendCommand(u"B\r"), 1);
    ASSERT_TRUE(port.WaitSent(1));
    port.Deliver("\x04");
    ASSERT_TRUE(engine.WaitCommandDone());
    EXPECT_EQ(engine.LastResult, kResultDone);
    EXPECT_EQ(port.Sent(), std::vector<std::string>{"A\r"});
    engine.Events()->CommandDoneEvent.Reset();

    // 499 characters and the CR pass; one more is refused, never cut.
    std::u16string longest(499, u'x');
    longest += u'\r';
    // 501 units are refused with 3, a code different from the 1 for a busy engine, and the refusal
    // does not claim the engine: the next call succeeds.
    EXPECT_EQ(engine.SendCommand(longest + u'\r'), 3);
    EXPECT_EQ(engine.SendCommand(longest), 0);
    ASSERT_TRUE(port.WaitSent(2));
    // Index 1 holds the 500 bytes, so the refused text never reached the port. This command gets
    // no reply; the engine's destructor disconnects while it is waiting.
    EXPECT_EQ(port.Sent()[1].size(), 500u);
}

TEST_F(EngineFakePortTest, SendingIsRefusedWhileNotConnectedOrReplaying) {
    EXPECT_EQ(engine.SendCommand(u"A\r"), 1);
    EXPECT_EQ(engine.SendConsoleCommand(u"A"), 1);
    ConnectOk();
    engine.TextLoadActive = true;
    EXPECT_EQ(engine.SendConsoleCommand(u"A"), 1);
    engine.TextLoadActive = false;
    port.responder = [](const std::string&) { return std::string("\x04"); };
    EXPECT_EQ(engine.SendConsoleCommand(u"A"), 0);
    ASSERT_TRUE(port.WaitSent(1));
    // The console command was given without a CR, which the engine adds. Being the first entry, it
    // also shows that none of the refused calls sent anything.
    EXPECT_EQ(port.Sent()[0], "A\r");
}

TEST_F(EngineFakePortTest, CancelEndsTheCommandOrTheIdleWaitWithSix) {
    ConnectOk();
    // A command waiting for its reply.
    ASSERT_EQ(engine.SendReportedCommand(u"X\r"), 0);
    ASSERT_TRUE(port.WaitSent(1));
    engine.OnCancelReceive();
    ASSERT_TRUE(engine.PumpUntil(poster, [&] { return engine.commandsDone == 1; }));
    EXPECT_EQ(engine.LastResult, kResultCancelled);
    EXPECT_TRUE(engine.boxes.empty());
    // No command: the cancel still completes the engine, as a replay expects.
    engine.Events()->CommandDoneEvent.Reset();
    engine.OnCancelReceive();
    // The event was reset before this cancel, so the wait can end only through it and not through
    // the command cancelled earlier.
    ASSERT_TRUE(engine.WaitCommandDone());
    EXPECT_EQ(engine.LastResult, kResultCancelled);
}

TEST_F(EngineFakePortTest, CancelDiscardsARequestNotYetTaken) {
    ConnectOk();
    // Hold the command thread inside its post after a first cancel...
    poster.Block(EngineMessage::UpdateControls);
    engine.OnCancelReceive();
    // The thread sets the event before it posts UpdateControls, so this wait ends even though that
    // post is then held back.
    ASSERT_TRUE(engine.WaitCommandDone());
    // ...hand a command over and cancel it before the thread can take it.
    engine.Events()->CommandDoneEvent.Reset();
    ASSERT_EQ(engine.SendCommand(u"LOST\r"), 0);
    engine.OnCancelReceive();
    // The gate opens only after both the request and its cancel are in place, so the thread finds
    // them together and must let the cancel win.
    poster.Release();
    ASSERT_TRUE(engine.WaitCommandDone());
    EXPECT_EQ(engine.LastResult, kResultCancelled);
    EXPECT_EQ(engine.CommState, kStateIdle);
    // Nothing was sent, and the engine takes the next command.
    EXPECT_TRUE(port.Sent().empty());
    port.responder = [](const std::string&) { return std::string("\x04"); };
    ASSERT_TRUE(engine.RunReported(u"NEXT\r"));
    // The single entry proves that LOST was not merely delayed and sent later.
    EXPECT_EQ(port.Sent(), std::vector<std::string>{"NEXT\r"});
}

TEST_F(EngineFakePortTest, ACameraThatKeepsSendingCannotStarveCancelOrDisconnect) {
    ConnectOk();
    ASSERT_EQ(engine.SendReportedCommand(u"X\r"), 0);
    ASSERT_TRUE(port.WaitSent(1));
    std::atomic<bool> flooding{true};
    std::thread camera([&] {
        // The noise holds neither CR nor EOT, so it never ends a line or the command; only the
        // cancel can.
        const std::string noise(256, 'n');
        while (flooding) port.Deliver(noise);
    });
    engine.OnCancelReceive();
    // Kept in a variable and checked after the join: an ASSERT here would leave the test with the
    // thread still running, and destroying a joinable std::thread ends the program.
    const bool cancelled = engine.PumpUntil(poster, [&] { return engine.commandsDone == 1; });
    engine.Disconnect();  // returns although the bytes keep coming
    flooding = false;
    camera.join();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(engine.LastResult, kResultCancelled);
    EXPECT_FALSE(engine.Connected);
}

// The port records the bytes before it blocks, so WaitSent returns with the engine held inside
// SendData. Disconnecting the port releases it with 1, the same value as a failed send, yet no
// result and no box may follow.
TEST_F(EngineFakePortTest, DisconnectEndsABlockedSendWithoutAResult) {
    port.blockSends = true;
    ConnectOk();
    ASSERT_EQ(engine.SendReportedCommand(u"X\r"), 0);
    ASSERT_TRUE(port.WaitSent(1));
    engine.Disconnect();
    EXPECT_EQ(engine.CommState, kStateDisconnected);
    EXPECT_FALSE(engine.Connected);
    EXPECT_EQ(engine.LastResult, kResultRunning);  // abandoned: no result
    EXPECT_EQ(port.disconnects, 1);
    EXPECT_EQ(port.terms, 1);
    EXPECT_EQ(engine.GetElapsedText(), "");
    // Nothing that was queued reports the abandoned command.
    engine.Drain(poster);
    EXPECT_EQ(engine.commandsDone, 0);
    EXPECT_TRUE(engine.boxes.empty());
}

TEST_F(EngineFakePortTest, DisconnectDuringACommandShowsNothing) {
    ConnectOk();
    ASSERT_EQ(engine.SendReportedCommand(u"X\r"), 0);
    ASSERT_TRUE(port.WaitSent(1));
    // Waits until the time is shown, so that the empty text after Disconnect proves it was cleared
    // and not just never set.
    engine.PumpUntil(poster, [&] { return engine.GetElapsedText() == "00:00"; });
    engine.Disconnect();
    EXPECT_EQ(engine.GetElapsedText(), "");
    EXPECT_EQ(engine.LastResult, kResultRunning);
    EXPECT_EQ(engine.commandsDone, 0);
    // Connect again works with fresh events and ring.
    port.responder = [](const std::string&) { return std::string("\x04"); };
    ConnectOk();
    ASSERT_TRUE(engine.RunReported(u"Y\r"));
    EXPECT_EQ(engine.LastResult, kResultDone);
}

// A port that failed after opening, as with 9 and 14, must be disconnected; one that never opened
// must not. Term is called in both cases. The codes 8, 9 and 14 map to their own texts, each code
// plus 53, while 42 gets text 28.
TEST_F(EngineFakePortTest, FailedConnectShowsItsMessageAndKeepsNothing) {
    const struct {
        int code;
        bool opened;
        int text;
        int disconnects;
    } cases[] = {
        {8, false, 61, 0}, {9, true, 62, 1}, {14, true, 67, 1}, {42, false, 28, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        FakePort p;
        p.connectCode = c.code;
        p.connectOpens = c.opened;
        QueuePoster q;
        TestEngine e(q);
        e.CurrentPortSource = [&] { return &p; };
        EXPECT_EQ(e.Connect(), c.code);
        EXPECT_EQ(e.boxes, (std::vector<std::pair<int, int>>{{c.text, 27}}));
        EXPECT_EQ(e.CommState, kStateDisconnected);
        EXPECT_FALSE(e.Connected);
        EXPECT_EQ(e.Events(), nullptr);
        EXPECT_EQ(p.disconnects, c.disconnects);
        EXPECT_GE(p.terms, 1);
    }
    // No port at all: 1 and nothing shown.
    QueuePoster q;
    TestEngine e(q);
    EXPECT_EQ(e.Connect(), 1);
    // The first call had no source set at all; this one has a source that returns a null port, and
    // both end alike.
    e.CurrentPortSource = [] { return nullptr; };
    EXPECT_EQ(e.Connect(), 1);
    EXPECT_TRUE(e.boxes.empty());
}

// Minutes are padded to two digits but not limited to them, and there are no hours: 125 is 2 * 60
// + 5, and 6000 gives 100 minutes.
TEST(ElapsedText, MinutesAndSeconds) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {125, "02:05"}, {6000, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(FormatElapsed(c.seconds), c.text) << c.seconds;
}

TEST_F(EngineFakePortTest, ElapsedTextStartsAtZeroCountsSecondsAndKeepsTheFinalTime) {
    ConnectOk();
    // A short command first, so the second starts while the elapsed time
    // still has a refresh due for the first.
    port.responder = [](const std::string&) { return std::string("\x04"); };
    ASSERT_TRUE(engine.RunReported(u"A\r"));
    // Without a responder the second command stays open until the test delivers the EOT itself, so
    // its time can reach a full second.
    port.responder = nullptr;
    ASSERT_EQ(engine.SendReportedCommand(u"B\r"), 0);
    ASSERT_TRUE(port.WaitSent(2));
    EXPECT_EQ(engine.GetElapsedText(), "00:00");
    // Refreshed while the command runs; the refresh comes with its message.
    const int updates = engine.updates;
    ASSERT_TRUE(engine.PumpUntil(poster, [&] { return engine.GetElapsedText() == "00:01"; }));
    EXPECT_GT(engine.updates, updates);
    port.Deliver("\x04");
    ASSERT_TRUE(engine.PumpUntil(poster, [&] { return engine.commandsDone == 2; }));
    const std::string final = engine.GetElapsedText();
    // The text comparison works as a comparison of times because both parts are padded to two
    // digits. A slow run may show more than one second, so equality is not asked for.
    EXPECT_GE(final, "00:01");
    // Stays after the end.
    engine.Drain(poster);
    EXPECT_EQ(engine.GetElapsedText(), final);
}

}  // namespace
}  // namespace enginetest
