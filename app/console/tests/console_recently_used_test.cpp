// Values kept up to a number: one more drops the least recently found or
// kept, never the others.
#include <gtest/gtest.h>

#include <string>

#include "app/console/console_recently_used.h"

namespace {

using Kept = CConsoleRecentlyUsed<int, std::string>;

// Which of the keys 1 to 5 are kept, each found in turn (so used now).
std::string KeptOf(Kept& kept) {
    std::string found;
    for (int key = 1; key <= 5; ++key)
        if (const std::string* value = kept.Find(key)) found += *value;
    return found;
}

TEST(ConsoleRecentlyUsed, OneMoreDropsTheLeastRecentlyUsed) {
    Kept kept(3);
    kept.Keep(1, "a");
    kept.Keep(2, "b");
    kept.Keep(3, "c");
    ASSERT_NE(kept.Find(1), nullptr);  // "b" is now the least recently used
    kept.Keep(4, "d");
    EXPECT_EQ(KeptOf(kept), "acd");  // found in that order: "a" is now the least recently used
    kept.Keep(5, "e");
    EXPECT_EQ(KeptOf(kept), "cde");
    kept.Clear();
    EXPECT_EQ(KeptOf(kept), "");
    kept.Keep(2, "b");
    EXPECT_EQ(KeptOf(kept), "b");
}

}  // namespace
