/*
 * Checks that TryAcquire refuses a name already held in the same scope, frees it with its holder,
 * and reports a refusal for lack of descriptors differently from a taken name.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

TEST(InstanceLockTest, ANameIsHeldOnceAndFreedWithItsHolder) {
    const std::string scope = "/tmp/lock_test_" + std::to_string(::getpid()) + "/";
    bool taken = true;
    auto first = platform::InstanceLock::TryAcquire(scope, "Lumora02_00", &taken);
    ASSERT_TRUE(first);
    EXPECT_FALSE(taken);
    EXPECT_FALSE(platform::InstanceLock::TryAcquire(scope, "Lumora02_00", &taken));
    EXPECT_TRUE(taken);
    EXPECT_TRUE(platform::InstanceLock::TryAcquire(scope + "other/", "Lumora02_00"));
    first.reset();
    EXPECT_TRUE(platform::InstanceLock::TryAcquire(scope, "Lumora02_00"));
}

}  // namespace

namespace {

TEST(InstanceLockTest, ARefusalIsNotATakenName) {
    const std::string scope = "/tmp/lock_refused_" + std::to_string(::getpid()) + "/";
    // Out of descriptors: every one below the limit is in use.
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit low = old;
    // The limit is one above the highest descriptor allowed, so if the lowest free one is 5, a
    // limit of 5 leaves none to open.
    low.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    bool taken = true;
    // Keeping only a bool lets the old limit return before an expectation can fail and need
    // descriptors for its report.
    const bool acquired = platform::InstanceLock::TryAcquire(scope, "Lumora02_00", &taken) != nullptr;
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_FALSE(acquired);
    EXPECT_FALSE(taken);
}

}  // namespace
