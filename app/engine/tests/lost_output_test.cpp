// Output that a held-up reader could not take in time: how much the rings
// keep, and what shows where they could not keep it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/texts/text_table.h"
#include "app/engine/tests/engine_harness.h"

namespace enginetest {
namespace {

class LostOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.FirstRecvTimeout = 20000;
        host.NextRecvTimeout = 20000;
    }
    // An engine on the fake port, with rings of the given sizes.
    std::unique_ptr<TestEngine> Engine(uint64_t recvRingSize = clCommandEngine::kRecvRingSize,
                                       uint64_t consoleRingSize = clCommandEngine::kConsoleRingSize) {
        auto engine = std::make_unique<TestEngine>(poster, recvRingSize, consoleRingSize);
        engine->HostInfo = &host;
        engine->CurrentPortSource = [this] { return &port; };
        return engine;
    }
    // Sends a command whose reply starts with reply; returns once the
    // communication thread stands in the post of that reply's first line.
    void HoldCommThread(TestEngine& engine, const std::string& reply) {
        poster.Block(EngineMessage::ResponseLines);
        port.responder = [reply](const std::string&) { return reply; };
        ASSERT_EQ(engine.SendReportedCommand(u"X\r"), 0);
        ASSERT_TRUE(poster.WaitHeld());
    }
    // Delivers bytes as a port's reads hand them over.
    void Deliver(const std::string& bytes) {
        constexpr size_t kRead = 4096;
        for (size_t at = 0; at < bytes.size(); at += kRead) port.Deliver(bytes.substr(at, kRead));
    }

    PlugInHostInfo host{};
    QueuePoster poster;
    FakePort port;
};

// Reply line i of a long dump, without its CR.
std::string DumpLine(int i) {
    char line[80];
    const int n = std::snprintf(line, sizeof line, ">%05d 0123456789ABCDEF FEDCBA9876543210 GAIN_G_ODD=398", i);
    return std::string(line, static_cast<size_t>(n));
}

std::u16string Widened(const std::string& bytes) {
    std::u16string units;
    for (unsigned char b : bytes) units += static_cast<char16_t>(b);
    return units;
}

// A second of the fastest line while the communication thread and the
// window are both held up: the console shows all of it and the camera
// model gets every reply line.
TEST_F(LostOutputTest, ASecondOfTheFastestLineWaitsWholeInTheRings) {
    auto engine = Engine();
    ASSERT_EQ(engine->Connect(), 0);
    ASSERT_NO_FATAL_FAILURE(HoldCommThread(*engine, ">OK\r"));
    std::string second;
    int lines = 0;
    while (second.size() < clCommandEngine::kFastestLineBytesPerSecond) second += DumpLine(++lines) + "\r";
    Deliver(second + "\x04");
    poster.Release();
    // Everything is in the console ring before the command ends; the window
    // reads only now.
    ASSERT_TRUE(engine->WaitCommandDone());
    engine->Drain(poster);
    std::u16string expected = u"X\n>OK\n" + Widened(second) + u"\n";
    for (auto& u : expected)
        if (u == u'\r') u = u'\n';
    EXPECT_TRUE(engine->console == expected) << "console: " << engine->console.size() << " units, expected "
                                             << expected.size();
    ASSERT_EQ(engine->cameraLines.size(), static_cast<size_t>(lines) + 1);
    EXPECT_EQ(engine->cameraLines[lines], Widened(DumpLine(lines).substr(1)));
}

// The window held up as long as a screen reader's longest read holds it,
// while the fastest line keeps sending and the communication thread keeps
// up: the console ring keeps all of it for the window.
TEST_F(LostOutputTest, TheWindowHeldForTheLongestReadLosesNothing) {
    auto engine = Engine();
    ASSERT_EQ(engine->Connect(), 0);
    std::string sent;
    int lines = 0;
    while (sent.size() < clCommandEngine::kLongestWindowHoldSeconds * clCommandEngine::kFastestLineBytesPerSecond)
        sent += DumpLine(++lines) + "\r";
    constexpr size_t kPiece = 64 * 1024;  // within the receive ring
    for (size_t at = 0; at < sent.size(); at += kPiece) {
        Deliver(sent.substr(at, kPiece));
        ASSERT_TRUE(WaitUntil([&] { return engine->RecvRing.GetPending(0) == 0; }));
    }
    // A command's echo and reply come after all of it; the window reads
    // only now.
    port.responder = [](const std::string&) { return std::string("\x04"); };
    ASSERT_TRUE(engine->RunReported(u"Y\r"));
    engine->Drain(poster);
    std::u16string expected = Widened(sent) + u"Y\n\n";
    for (auto& u : expected)
        if (u == u'\r') u = u'\n';
    EXPECT_TRUE(engine->console == expected) << "console: " << engine->console.size() << " units, expected "
                                             << expected.size();
}

// The program's language for one test.
class Language {
public:
    explicit Language(int index) : saved_(LanguageIndex) { LanguageIndex = index; }
    ~Language() { LanguageIndex = saved_; }

private:
    int32_t saved_;
};

// More than the console ring holds before the window reads it: the newest
// text still shows, in order and each unit once, but after a row of its own
// that tells how much was lost, so that no row joins the two sides.
TEST_F(LostOutputTest, ConsoleShowsWhereTheWindowLostItsText) {
    const struct {
        const char* name;
        std::u16string before;  // shown before the burst
        int language;
        std::u16string shown;
    } cases[] = {
        {"nothing before", u"", 1, u"--- 15 characters of output were lost ---\npqrstuvwxyz\nEND\n"},
        {"a row still open", u"AB", 1, u"AB\n--- 15 characters of output were lost ---\npqrstuvwxyz\nEND\n"},
        {"a row that ends in a blank", u"AB ", 1,
         u"AB \n--- 15 characters of output were lost ---\npqrstuvwxyz\nEND\n"},
        {"a row that ends in an ideographic blank", u"AB\u3000", 0,
         u"AB\u3000\n--- 出力のうち 15 文字が失われました ---\npqrstuvwxyz\nEND\n"},
        {"a row ended, in Japanese", u"AB\r", 0,
         u"AB\n--- 出力のうち 15 文字が失われました ---\npqrstuvwxyz\nEND\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Language language(c.language);
        auto engine = Engine(clCommandEngine::kRecvRingSize, 16 * sizeof(char16_t));
        engine->EchoToConsole(c.before);
        engine->Drain(poster);
        engine->EchoToConsole(u"abcdefghijklmnopqrstuvwxyz");
        engine->EchoToConsole(u"\tEND\r");
        engine->Drain(poster);
        EXPECT_EQ(engine->console, c.shown);
        // The next text follows in step.
        engine->EchoToConsole(u"Z");
        engine->Drain(poster);
        EXPECT_EQ(engine->console, c.shown + u"Z");
    }
}

// The communication thread falls more than the receive ring behind in the
// middle of a reply line: the line goes whole, what came before the gap and
// what follows it up to the next line end, so that the camera model never
// reads a line joined from two; the console shows where bytes were lost.
// However the command ends, even inside the broken line, the next command's
// first reply line reaches the camera model.
TEST_F(LostOutputTest, AReplyLineBrokenByAGapIsDroppedWhole) {
    const struct {
        const char* name;
        std::string after;  // the 16 bytes the ring still holds
        int result;         // the command ends by its EOT, a time-out or a cancel
        std::u16string shownAfter;
        std::vector<std::u16string> lines;
    } cases[] = {
        {"the gap ends inside a line", "UVWXYZ\r>V1\r>V2\r\x04", kResultDone, u"UVWXYZ\n>V1\n>V2\n\n",
         {u"OK", u"V1", u"V2"}},
        {"the gap ends before a '>'", ">UVWXY\r>V1\r>V2\r\x04", kResultDone, u">UVWXY\n>V1\n>V2\n\n",
         {u"OK", u"V1", u"V2"}},
        {"a time-out inside the broken line", ">UVWXYZ012345678", kResultTimeout, u">UVWXYZ012345678", {u"OK"}},
        {"a cancel inside the broken line", ">UVWXYZ012345678", kResultCancelled, u">UVWXYZ012345678", {u"OK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.NextRecvTimeout = c.result == kResultTimeout ? 100 : 20000;
        auto engine = Engine(16);
        ASSERT_EQ(engine->Connect(), 0);
        ASSERT_NO_FATAL_FAILURE(HoldCommThread(*engine, ">OK\r>AB"));
        // 18 bytes more than the ring holds.
        Deliver("CDEFGHIJKLMNOPQRST" + c.after);
        poster.Release();
        if (c.result == kResultCancelled) {
            ASSERT_TRUE(WaitUntil([&] { return engine->RecvRing.GetPending(0) == 0; }));
            engine->OnCancelReceive();
        }
        ASSERT_TRUE(engine->PumpUntil(poster, [&] { return engine->commandsDone == 1; }));
        engine->Drain(poster);
        EXPECT_EQ(engine->LastResult, c.result);
        EXPECT_EQ(engine->cameraLines, c.lines);
        EXPECT_EQ(engine->console, u"X\n>OK\n>AB\n--- 18 characters of output were lost ---\n" + c.shownAfter);
        port.responder = [](const std::string&) { return std::string(">V3\r\x04"); };
        ASSERT_TRUE(engine->RunReported(u"Y\r"));
        EXPECT_EQ(engine->LastResult, kResultDone);
        EXPECT_EQ(engine->cameraLines.back(), u"V3");
    }
}

// Both rings lapped: the communication thread lost 18 received bytes, then
// the window lost the oldest units of the console ring, before, up to or
// past where those bytes were. Each loss still shows, and losses that meet
// make one row: the counts and the characters shown add up to all that came
// in. What comes in while the window shows them, and after, follows in step.
TEST_F(LostOutputTest, LossesOfBothRingsAddUpToWhatCameIn) {
    const std::u16string lostBefore = u"--- 3 characters of output were lost ---\nOK\n>AB\n"
                                      u"--- 18 characters of output were lost ---\nUVWXYZ\n>V1\n>V2\n\nabcdefghij";
    const struct {
        const char* name;
        std::u16string earlier;    // echoed and shown before the command: 40 units, 8 of them lost
        size_t echoed;             // units echoed before the window reads: the console ring laps by echoed - 7
        std::u16string meanwhile;  // echoed while the window shows the first of it
        std::u16string shown;
    } cases[] = {
        {"the window lost past the receive gap", u"", 20, u"",
         u"--- 31 characters of output were lost ---\nYZ\n>V1\n>V2\n\nabcdefghijklmnopqrst"},
        {"the window lost up to the receive gap", u"", 16, u"",
         u"--- 27 characters of output were lost ---\nUVWXYZ\n>V1\n>V2\n\nabcdefghijklmnop"},
        {"the window lost before the receive gap", u"", 10, u"", lostBefore},
        {"text comes in while the losses show", u"", 10, u"!", lostBefore + u"!"},
        {"the window lost earlier text too", std::u16string(4, u'x') + std::u16string(36, u'y'), 10, u"",
         u"--- 8 characters of output were lost ---\n" + std::u16string(32, u'y') + u"\n" + lostBefore},
    };
    Language language(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = Engine(16, 32 * sizeof(char16_t));
        ASSERT_EQ(engine->Connect(), 0);
        engine->EchoToConsole(c.earlier);
        engine->Drain(poster);
        // 9 units in the console ring ("X\n>OK\r>AB"), then 18 bytes lost
        // and 16 written.
        ASSERT_NO_FATAL_FAILURE(HoldCommThread(*engine, ">OK\r>AB"));
        Deliver("CDEFGHIJKLMNOPQRSTUVWXYZ\r>V1\r>V2\r\x04");
        poster.Release();
        ASSERT_TRUE(engine->WaitCommandDone());
        engine->EchoToConsole(std::u16string(u"abcdefghijklmnopqrstuvwxyz").substr(0, c.echoed));
        engine->whileShowing = [&] { engine->EchoToConsole(c.meanwhile); };
        engine->Drain(poster);
        engine->EchoToConsole(u"Z");
        engine->Drain(poster);
        EXPECT_EQ(engine->console, c.shown + u"Z");
    }
}

// The marks in what the console got: the units each counts, or -1 for text.
std::vector<int64_t> LostCounts(const std::vector<std::u16string>& pieces) {
    std::vector<int64_t> counts;
    for (const auto& piece : pieces) {
        std::u16string_view text(piece);
        if (!text.empty() && text.front() == u'\n') text.remove_prefix(1);
        constexpr std::u16string_view kHead = u"--- ", kTail = u" characters of output were lost ---\n";
        int64_t units = -1;
        if (text.starts_with(kHead) && text.ends_with(kTail) && text.size() > kHead.size() + kTail.size()) {
            units = 0;
            for (char16_t u : text.substr(kHead.size(), text.size() - kHead.size() - kTail.size())) {
                if (u < u'0' || u > u'9') {
                    units = -1;
                    break;
                }
                units = units * 10 + (u - u'0');
            }
        }
        counts.push_back(units);
    }
    return counts;
}

// A flood that laps both rings again and again, wherever the threads meet
// then: each piece the console gets is either the next text that came in or
// one row that counts the units that went before it, so that the counts and
// the text shown add up to all that came in.
TEST_F(LostOutputTest, AFloodThatLapsBothRingsKeepsEveryCount) {
    Language language(1);
    auto engine = Engine(64, 256 * sizeof(char16_t));
    ASSERT_EQ(engine->Connect(), 0);
    port.responder = [](const std::string&) { return std::string(); };
    ASSERT_EQ(engine->SendReportedCommand(u"Y\r"), 0);
    std::string in = "Y\r";  // the echo comes first
    // Each delivery longer than 64 bytes laps the receive ring; the window
    // reads after every eighth, when the console ring may have lapped too.
    int line = 0;
    for (int round = 1; round <= 400; ++round) {
        std::string bytes;
        const size_t size = static_cast<size_t>(round * 37 % 300 + 1);
        while (bytes.size() < size) bytes += DumpLine(++line) + "\r";
        bytes.resize(size);
        port.Deliver(bytes);
        in += bytes;
        if (round % 8 == 0) engine->Drain(poster);
    }
    // The EOT, once the ring is empty, comes whole and after all the rest.
    ASSERT_TRUE(WaitUntil([&] { return engine->RecvRing.GetPending(0) == 0; }));
    port.Deliver("\x04");
    in += "\x04";
    ASSERT_TRUE(engine->PumpUntil(poster, [&] { return engine->commandsDone == 1; }));
    engine->Drain(poster);
    std::u16string cameIn = Widened(in);
    for (auto& u : cameIn)
        if (u < 0x20) u = u'\n';
    const std::vector<int64_t> counts = LostCounts(engine->consolePieces);
    size_t at = 0;
    bool lastWasMark = false;
    for (size_t i = 0; i < counts.size(); ++i) {
        SCOPED_TRACE(i);
        const std::u16string& piece = engine->consolePieces[i];
        if (counts[i] >= 0) {
            EXPECT_FALSE(lastWasMark) << "two rows for losses that meet";
            at += static_cast<size_t>(counts[i]);
        } else {
            ASSERT_LE(at + piece.size(), cameIn.size());
            ASSERT_TRUE(cameIn.compare(at, piece.size(), piece) == 0) << "text shown out of its place";
            at += piece.size();
        }
        lastWasMark = counts[i] >= 0;
    }
    EXPECT_EQ(at, cameIn.size());
}

}  // namespace
}  // namespace enginetest
