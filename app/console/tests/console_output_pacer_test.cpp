// The window reads the console ring at once for a command's echo and for
// its reply, at most once a frame in a flood, and not at all while idle.
#include "app/console/console_output_pacer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;
// A flood is read 30 times a second, once a frame.
constexpr int kFrameMs = 33;
// The most reads of a flood of ms milliseconds: room for a timer's jitter,
// and the two reads at hand come at once.
int64_t MostReads(int64_t ms) { return 3 * ms / (2 * kFrameMs) + ConsoleOutputPacer::kReadsAtHand; }

bool PumpUntil(const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (Clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void PumpFor(std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    while (Clock::now() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Counts the timers that wake the pacer.
class WakeCounter : public QObject {
public:
    int wakes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) ++wakes;
        return false;
    }
};

TEST(ConsoleOutputPacer, AnEchoAndItsReplyAreReadAtOnceWhatFollowsAtTheFrameEnd) {
    int reads = 0;
    ConsoleOutputPacer pacer([&] { ++reads; });
    pacer.Told();  // the echo
    EXPECT_EQ(reads, 1);
    pacer.Told();  // its reply, within the echo's frame
    EXPECT_EQ(reads, 2);
    // A flood: four more batches before the frame ends.
    for (int i = 0; i < 4; ++i) pacer.Told();
    EXPECT_EQ(reads, 2);
    ASSERT_TRUE(PumpUntil([&] { return reads == 3; }));
    // What comes during the next frame waits for it too.
    pacer.Told();
    pacer.Told();
    EXPECT_EQ(reads, 3);
    ASSERT_TRUE(PumpUntil([&] { return reads == 4; }));
}

TEST(ConsoleOutputPacer, ACommandsEndTakesWhatWaitsAndNothingMore) {
    int reads = 0;
    ConsoleOutputPacer pacer([&] { ++reads; });
    pacer.Flush();  // nothing told
    EXPECT_EQ(reads, 0);
    for (int i = 0; i < 3; ++i) pacer.Told();
    EXPECT_EQ(reads, 2);
    pacer.Flush();
    EXPECT_EQ(reads, 3);
    pacer.Flush();
    EXPECT_EQ(reads, 3);
    // The frame's end finds nothing left to read.
    PumpFor(std::chrono::milliseconds(4 * kFrameMs));
    EXPECT_EQ(reads, 3);
}

TEST(ConsoleOutputPacer, AFloodIsReadAtMostOnceAFrameAndShownAsItComes) {
    int reads = 0;
    ConsoleOutputPacer pacer([&] { ++reads; });
    // A batch every millisecond for a third of a second.
    const auto start = Clock::now();
    int told = 0;
    while (Clock::now() - start < std::chrono::milliseconds(330)) {
        pacer.Told();
        ++told;
        PumpFor(std::chrono::milliseconds(1));
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    ASSERT_GT(told, 4 * (ms / kFrameMs));
    EXPECT_LE(reads, MostReads(ms));
    EXPECT_GE(reads, 4);
}

TEST(ConsoleOutputPacer, AnIdleWindowIsNotWokenAndReadsTheNextMessagesAtOnce) {
    int reads = 0;
    ConsoleOutputPacer pacer([&] { ++reads; });
    WakeCounter counter;
    pacer.installEventFilter(&counter);
    // The third message waits for a read to come back.
    for (int i = 0; i < 3; ++i) pacer.Told();
    ASSERT_TRUE(PumpUntil([&] { return reads == 3; }));
    counter.wakes = 0;
    PumpFor(std::chrono::milliseconds(12 * kFrameMs));
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(counter.wakes, 0);
    pacer.Told();
    pacer.Told();
    EXPECT_EQ(reads, 5);
}

}  // namespace
