/*
 * Runs UserUiLanguage against rows of environment variables, then checks LanguageIndexFor under a
 * Japanese LANG.
 */
#include "platform/language.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(LanguageTest, FirstMeaningfulVariableDecides) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lang;
        int expected;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", platform::kLangJapanese},
        {nullptr, nullptr, "en_US.UTF-8", platform::kLangEnglish},
        {nullptr, "C", "ja_JP.UTF-8", platform::kLangJapanese},  // C is passed over
        {"en", nullptr, "ja_JP.UTF-8", platform::kLangEnglish},
        {nullptr, nullptr, nullptr, platform::kLangEnglish},
    };
    for (const Case& c : cases) {
        ::unsetenv("LC_MESSAGES");
        // A null field unsets its variable, because a value inherited from the shell or left by
        // the preceding row could otherwise decide the result.
        c.language ? ::setenv("LANGUAGE", c.language, 1) : ::unsetenv("LANGUAGE");
        c.lcAll ? ::setenv("LC_ALL", c.lcAll, 1) : ::unsetenv("LC_ALL");
        c.lang ? ::setenv("LANG", c.lang, 1) : ::unsetenv("LANG");
        EXPECT_EQ(platform::UserUiLanguage(), c.expected) << (c.lang ? c.lang : "-");
    }
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    ::unsetenv("LANGUAGE");
    ::unsetenv("LC_ALL");
    // With Japanese set in the environment, false still has to give index 0; only true lets the
    // index become 1.
    EXPECT_EQ(platform::LanguageIndexFor(false), 0);
    EXPECT_EQ(platform::LanguageIndexFor(true), 1);
}

}  // namespace
