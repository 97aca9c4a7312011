// The language rule, the dialog export without a QApplication, and the
// library file itself as the program loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "language_rule.h"
#include "parvex.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "test_support.h"

namespace parvex {
namespace {

// Checks how LanguageIndex is chosen from LANG and the INI key "Force English", what the dialog
// export answers when no QApplication exists, and what the built library offers once it is loaded.
// LanguageIndex and LastSelect are globals shared by the tests of this process, so tests plant a
// value before a call and look for it afterwards. The last test takes its functions from the
// library file through dlsym instead, and so sees the port list that loading produced.
TEST(LanguageRule, FollowsInterfaceLanguageAndForceEnglish) {
    test::TempFolder temp;
    const std::string ini = temp.Path() + "Lumora02_00.ini";
    // Index 1 is English, 0 Japanese. The key can only turn Japanese into English: any number but
    // 0 does so, even "-3", while "word" counts as 0. For an English or C locale, "0" does not
    // switch back.
    const struct {
        const char* lang;
        const char* forceEnglish;  // null: key absent
        int withFile;
        int withNullPath;
    } cases[] = {
        {"ja_JP.UTF-8", nullptr, 0, 0}, {"ja_JP.UTF-8", "1", 1, 0}, {"ja_JP.UTF-8", "0", 0, 0},
        {"ja_JP.UTF-8", "word", 0, 0},  {"ja_JP.UTF-8", "-3", 1, 0}, {"en_US.UTF-8", nullptr, 1, 1},
        {"en_US.UTF-8", "0", 1, 1},      {"C", nullptr, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + (c.forceEnglish ? c.forceEnglish : "-"));
        // Removes the key of the previous case, so that a null entry really runs without a file.
        std::remove(ini.c_str());
        if (c.forceEnglish) {
            ASSERT_TRUE(platform::IniWriteString(ini, "Internationalize", "Force English", c.forceEnglish));
        }
        test::ScopedLang lang(c.lang);
        const std::u16string iniW = platform::Utf8ToUtf16(ini);
        // No init call gives -7, so if it is still there afterwards the call did not set the
        // index. It is planted again before each of the four calls.
        LanguageIndex = -7;
        ParvexInitW(iniW.c_str());
        EXPECT_EQ(LanguageIndex, c.withFile);
        LanguageIndex = -7;
        ParvexInitA(ini.c_str());
        EXPECT_EQ(LanguageIndex, c.withFile);
        LanguageIndex = -7;
        // Without a path there is no key to read, so LANG alone decides: ja_JP with "1" in the
        // file gives 1 above but 0 here.
        ParvexInitW(nullptr);
        EXPECT_EQ(LanguageIndex, c.withNullPath);
        LanguageIndex = -7;
        ParvexInitA(nullptr);
        EXPECT_EQ(LanguageIndex, c.withNullPath);
    }
}

// Looking up a key in a file that does not exist must not create that file.
TEST(LanguageRule, InitReadsTheKeyOnly) {
    test::TempFolder temp;
    const std::string ini = temp.Path() + "Lumora02_00.ini";
    test::ScopedLang lang("ja_JP.UTF-8");
    ParvexInitA(ini.c_str());
    EXPECT_FALSE(std::filesystem::exists(ini));
}

// A dialog that cannot be shown is reported through the end code, -1, while the function itself
// returns 0. The caller's record and LastSelect stay as they were.
TEST(SettingDialogExport, CannotShowADialogWithoutQApplication) {
    constexpr COMportPara kPara = {19200, 7, 1, 0, 2, 100, 200};
    COMportPara para = kPara;
    intptr_t endCode = 99;
    LastSelect = 5;
    EXPECT_EQ(ParvexSettingDlgExW(u"x.ini", u"ttyS0", u"ttyS0", &para, &endCode, 0), 0);
    EXPECT_EQ(endCode, -1);
    endCode = 99;
    EXPECT_EQ(ParvexSettingDlgExA("x.ini", "ttyS0", "ttyS0", &para, &endCode, 1), 0);
    EXPECT_EQ(endCode, -1);
    EXPECT_EQ(std::memcmp(&para, &kPara, sizeof para), 0);
    EXPECT_EQ(LastSelect, 5);
    // Puts the global back to "nothing selected" for the tests that run after this one.
    LastSelect = -1;
}

TEST(SettingDialogExport, RefusesEveryMissingPointer) {
    COMportPara para = {};
    intptr_t endCode = 99;
    for (int missing = 0; missing < 5; ++missing) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(ParvexSettingDlgExW(missing == 0 ? nullptr : u"x.ini", missing == 1 ? nullptr : u"s",
                                      missing == 2 ? nullptr : u"ttyS0", missing == 3 ? nullptr : &para,
                                      missing == 4 ? nullptr : &endCode, 0),
                  3);
        EXPECT_EQ(ParvexSettingDlgExA(missing == 0 ? nullptr : "x.ini", missing == 1 ? nullptr : "s",
                                      missing == 2 ? nullptr : "ttyS0", missing == 3 ? nullptr : &para,
                                      missing == 4 ? nullptr : &endCode, 0),
                  3);
        // A refused call does not write the end code, so the 99 lasts through all five rounds.
        EXPECT_EQ(endCode, 99);
    }
}

// The library file lists the machine's ports and PARVEX_EXTRA_PORTS when it
// is loaded.
TEST(LibraryFile, ListsExtraPortsFromLoad) {
    // Must be set before dlopen, because the list is built while the library loads.
    test::ScopedEnv extra("PARVEX_EXTRA_PORTS", "pts/97:zzParvexTest");
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_LOCAL keeps
    // the library's names from serving other lookups.
    void* library = dlopen(PARVEX_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // dlsym gives untyped addresses, so the compiler cannot check these casts; each signature has
    // to match the export's declaration by hand.
    auto getIndex = reinterpret_cast<int (*)(const char*)>(dlsym(library, "ParvexGetIndexA"));
    auto fileName = reinterpret_cast<const char16_t* (*)(int)>(dlsym(library, "ParvexGetFileNameW"));
    auto description = reinterpret_cast<const char* (*)(int)>(dlsym(library, "ParvexGetDescriptionA"));
    auto count = reinterpret_cast<int (*)()>(dlsym(library, "ParvexGetNumOfPorts"));
    auto lastSelect = reinterpret_cast<int (*)(int*)>(dlsym(library, "ParvexGetLastSelect"));
    ASSERT_TRUE(getIndex && fileName && description && count && lastSelect);

    // The machine's own ports are in the list too, so the position of an extra port is looked up
    // and not assumed.
    const int pts = getIndex("pts/97");
    const int named = getIndex("zzParvexTest");
    ASSERT_GE(pts, 0);
    ASSERT_EQ(named, count() - 1);  // sorts after every tty name
    EXPECT_EQ(std::u16string(fileName(pts)), u"/dev/pts/97");
    EXPECT_EQ(std::u16string(fileName(named)), u"/dev/zzParvexTest");
    EXPECT_STREQ(description(pts), "");
    // Starts at 0 so that the -1 must come from the library: no port has been chosen since it was
    // loaded.
    int last = 0;
    EXPECT_EQ(lastSelect(&last), 0);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
}  // namespace parvex
