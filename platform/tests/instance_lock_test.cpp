#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(InstanceLockTest, ANameIsHeldOnceAndFreedWithItsHolder) {
    const std::string scope = "/tmp/lock_test_" + std::to_string(::getpid()) + "/";
    auto first = platform::InstanceLock::TryAcquire(scope, "Lumora02_00");
    ASSERT_TRUE(first);
    EXPECT_FALSE(platform::InstanceLock::TryAcquire(scope, "Lumora02_00"));
    EXPECT_TRUE(platform::InstanceLock::TryAcquire(scope + "other/", "Lumora02_00"));
    first.reset();
    EXPECT_TRUE(platform::InstanceLock::TryAcquire(scope, "Lumora02_00"));
}

}  // namespace
