#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/event.h"
#include "platform/worker_thread.h"

namespace {

TEST(EventTest, ManualResetStaysSetUntilReset) {
    platform::ManualResetEvent event;
    EXPECT_FALSE(event.WaitFor(1));
    event.Set();
    EXPECT_TRUE(event.WaitFor(0));
    EXPECT_TRUE(event.WaitFor(0));
    event.Reset();
    EXPECT_FALSE(event.IsSet());
}

TEST(EventTest, SetWakesAWaiterInAnotherThread) {
    platform::ManualResetEvent event;
    std::thread setter([&] { event.Set(); });
    EXPECT_TRUE(event.WaitFor(10000));
    setter.join();
}

// The one who wakes may free the event or semaphore at once (a record that
// goes with its last close): the other side must be done with it by then.
// ThreadSanitizer reports a use after the wake when it is not.
TEST(EventTest, AWakerMayDestroyWhatItWaitedOn) {
    for (int round = 0; round < 200; ++round) {
        auto event = std::make_unique<platform::ManualResetEvent>();
        std::thread setter([e = event.get()] { e->Set(); });
        event->Wait();
        event.reset();
        setter.join();

        auto semaphore = std::make_unique<platform::BinarySemaphore>();
        ASSERT_TRUE(semaphore->TryAcquireFor(0));
        std::thread releaser([s = semaphore.get()] { s->Release(); });
        ASSERT_TRUE(semaphore->TryAcquireFor(10000));
        semaphore.reset();
        releaser.join();
    }
}

TEST(EventTest, PollableEventIsReadableWhileSet) {
    platform::PollableEvent event;
    ASSERT_TRUE(event.Valid());
    pollfd p{event.Fd(), POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0);
    event.Set();
    event.Set();
    EXPECT_EQ(::poll(&p, 1, 0), 1);
    EXPECT_TRUE(event.IsSet());
    event.Reset();
    EXPECT_FALSE(event.IsSet());
    EXPECT_EQ(::poll(&p, 1, 0), 0);
}

TEST(EventTest, PollTimeoutKeepsLongWaitsWaiting) {
    const struct {
        int64_t ms;
        int expected;
    } cases[] = {{-1, -1}, {0, 0}, {50, 50}, {INT_MAX, INT_MAX},
                 {int64_t{INT_MAX} + 1, INT_MAX}, {4294967294, INT_MAX}, {INT64_MAX, INT_MAX}};
    for (const auto& c : cases) EXPECT_EQ(platform::PollTimeoutMs(c.ms), c.expected) << c.ms;
}

TEST(EventTest, BinarySemaphoreTimesOutWhileHeld) {
    platform::BinarySemaphore semaphore;
    EXPECT_TRUE(semaphore.TryAcquireFor(0));
    EXPECT_FALSE(semaphore.TryAcquireFor(20));
    semaphore.Release();
    EXPECT_TRUE(semaphore.TryAcquireFor(0));
}

TEST(WorkerThreadTest, JoinsAFinishedThread) {
    platform::WorkerThread worker;
    std::atomic<bool> ran{false};
    ASSERT_TRUE(worker.Start([&] { ran = true; }));
    EXPECT_TRUE(worker.Join());
    EXPECT_TRUE(ran);
    EXPECT_FALSE(worker.Started());
}

TEST(WorkerThreadTest, JoinReturnsWhenTheThreadEndsNotAtTheNextLook) {
    auto release = std::make_shared<platform::ManualResetEvent>();
    platform::WorkerThread worker;
    ASSERT_TRUE(worker.Start([release] { release->Wait(); }));
    std::thread releaser([release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release->Set();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(worker.Join(1, 60000));
    // Far less than the one interval of the bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    releaser.join();
}

TEST(WorkerThreadTest, DetachesAThreadThatOutlivesTheBoundWithoutKillingIt) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "joined");
        auto release = std::make_shared<platform::ManualResetEvent>();
        auto done = std::make_shared<platform::ManualResetEvent>();
        {
            platform::WorkerThread worker;
            // The body owns what it touches, so it can outlive the join.
            ASSERT_TRUE(worker.Start([release, done] {
                release->Wait();
                done->Set();
            }));
            if (!destroyed) {
                EXPECT_FALSE(worker.Join(2, 1));
                EXPECT_FALSE(worker.Started());
            }
        }  // destruction joins within the default bound, never for ever
        release->Set();
        EXPECT_TRUE(done->WaitFor(10000));  // it still ran to its end
    }
}

}  // namespace
