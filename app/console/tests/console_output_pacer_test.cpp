// The window reads the console ring at most once a frame: the first
// message at once, those that come within the frame together at its end.
#include "app/console/console_output_pacer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <functional>

namespace {

bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

TEST(ConsoleOutputPacer, MessagesWithinAFrameAreReadTogetherAtItsEnd) {
    int reads = 0;
    ConsoleOutputPacer pacer([&] { ++reads; });
    pacer.Told();
    EXPECT_EQ(reads, 1);
    // A flood: four more batches before the frame ends.
    for (int i = 0; i < 4; ++i) pacer.Told();
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(PumpUntil([&] { return reads == 2; }));
    // What comes during the next frame waits for it too.
    pacer.Told();
    pacer.Told();
    EXPECT_EQ(reads, 2);
    ASSERT_TRUE(PumpUntil([&] { return reads == 3; }));
}

}  // namespace
