/*
 * Covers the way from the command line to a started instance: the start number, the instance
 * number with its lock, the paths formed from it and the settings read from the INI file. Settings
 * that Init reads must be written before Start is called. Instances of one test share a folder and
 * so compete for numbers, which is how a second running copy is imitated. An instance number is
 * given back by Exit or when its application object is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/core/application.h"
#include "app/core/start_number.h"
#include "app/texts/text_table.h"
#include "app/core/tests/app_fixture.h"
#include "platform/numbers.h"

namespace {

// The prefix sets the base: 0x10 is 16 and 010 is 8. Text that is no number gives 0, which differs
// from the -1 of a missing option, and a value too large stops at INT32_MAX.
TEST(StartNumberTest, OptionFormsOfTheCommandLine) {
    struct Case {
        const char* line;
        int32_t expected;
    } cases[] = {
        {"", -1},       {"-i3", 3},     {"/i 3", 3},   {"-i3,x", 3},  {"-i0x10", 16},
        {"-i010", 8},   {"-I3", -1},    {"-x3", -1},   {"-i", -1},    {"-i ,", -1},
        {"file.ini", -1}, {"-iabc", 0}, {"-i-3", -3},  {"-i99999999999", INT32_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseStartNumber(c.line), c.expected) << c.line;
    // Only the first 256 characters are looked at.
    EXPECT_EQ(ParseStartNumber("-i" + std::string(254, ' ') + "7"), -1);
}

class StartupTest : public ProgramFolderTest {
protected:
    // Runs the start of one instance in this test's program folder.
    template <class App = clApplication>
    std::unique_ptr<App> Start(int32_t requested = -1) {
        auto app = std::make_unique<App>();
        app->ProgramFile = programFile_;
        app->RequestedInstance = requested;
        EXPECT_EQ(app->Init(), 0);
        return app;
    }
    // Holds an instance number as another running copy would.
    void Hold(int32_t number) {
        // The name must equal the one the application locks, stem plus two-digit number, or the
        // two would not meet.
        held_.push_back(platform::InstanceLock::TryAcquire(folder_, platform::StrPrintf("Lumora02_%02d", number)));
        ASSERT_TRUE(held_.back());
    }
    // The locks live as long as the fixture object, so held numbers stay taken until the test is
    // over.
    std::vector<std::unique_ptr<platform::InstanceLock>> held_;
};

TEST_F(StartupTest, InstancesTakeTheFirstFreeNumber) {
    auto first = Start();
    EXPECT_EQ(first->InstanceNumber, 0);
    EXPECT_EQ(first->IniPath, folder_ + "Lumora02_00.ini");
    EXPECT_EQ(first->LogPath, folder_ + "Lumora02_00_Log.txt");
    EXPECT_EQ(LogFileName, "Lumora02_00_Log.txt");
    auto second = Start();
    EXPECT_EQ(second->InstanceNumber, 1);
    // Exit alone frees the number; the object itself is still alive when third starts.
    first->Exit();
    auto third = Start();  // number 0 is free again
    EXPECT_EQ(third->InstanceNumber, 0);
}

TEST_F(StartupTest, StartNumberCountsUpwards) {
    // The temporary application is destroyed at the end of this statement, which leaves 5 free for
    // Hold below.
    EXPECT_EQ(Start(5)->InstanceNumber, 5);
    Hold(5);
    auto app = Start(5);
    EXPECT_EQ(app->InstanceNumber, 6);
    EXPECT_TRUE(app->InstanceMutex);
    // 60 lies outside the searched numbers 0 to 49; it is free here and gets its own lock.
    auto sixty = Start(60);
    EXPECT_EQ(sixty->IniPath, folder_ + "Lumora02_60.ini");
    EXPECT_TRUE(sixty->InstanceMutex);
    // The width of two is only a minimum and counts the sign, so -3 stays "-3".
    EXPECT_EQ(Start(-3)->IniPath, folder_ + "Lumora02_-3.ini");
}

TEST_F(StartupTest, AllNumbersTakenSharesNumber49WithoutALock) {
    // With 0 to 49 all held the search ends at its last number, which is then shared without a
    // lock.
    for (int i = 0; i < 50; ++i) Hold(i);
    auto app = Start();
    EXPECT_EQ(app->InstanceNumber, 49);
    EXPECT_FALSE(app->InstanceMutex);
    EXPECT_EQ(app->IniPath, folder_ + "Lumora02_49.ini");
    Hold(60);
    auto late = Start(60);  // tried alone and taken: shared
    EXPECT_EQ(late->InstanceNumber, 60);
    EXPECT_FALSE(late->InstanceMutex);
}

// A system that refuses every instance lock.
class NoLockApplication : public clApplication {
protected:
    std::unique_ptr<platform::InstanceLock> AcquireInstanceLock(const std::string&, bool& taken) override {
        // Tells a refused lock apart from a number held by another copy. The search therefore does
        // not move on: a request for 7 stays 7.
        taken = false;
        return nullptr;
    }
};

TEST_F(StartupTest, ARefusedLockRunsTheInstanceWithItsNumberWithoutALock) {
    const struct {
        int32_t requested;
        int32_t number;
    } cases[] = {{-1, 0}, {7, 7}, {60, 60}};
    for (const auto& c : cases) {
        auto app = Start<NoLockApplication>(c.requested);
        EXPECT_EQ(app->InstanceNumber, c.number) << c.requested;
        EXPECT_FALSE(app->InstanceMutex);
        EXPECT_EQ(app->IniPath, folder_ + platform::StrPrintf("Lumora02_%02d.ini", c.number));
    }
}

// An absent key gives 20000, while a present one is held between 100 and 4294967294. "-1" as an
// unsigned 32-bit value is 4294967295 and comes down to the upper limit; "word" ends at the lower
// limit, as "0" does.
TEST_F(StartupTest, TimeoutsAreClamped) {
    struct Case {
        const char* entry;  // null: key absent
        uint32_t expected;
    } cases[] = {
        {nullptr, 20000}, {"50", 100},           {"0", 100},           {"-1", 4294967294u},
        {"4294967294", 4294967294u},             {"word", 100},        {"150", 150},
    };
    for (const Case& c : cases) {
        // The absent case writes an empty file, which also wipes the entries of an earlier run of
        // the loop.
        WriteFile("Lumora02_00.ini", c.entry ? std::string("[LUMX_Timeouts]\r\nFirst Recv=") + c.entry +
                                                   "\r\nNext Recv=" + c.entry + "\r\nSend=" + c.entry + "\r\n"
                                             : std::string());
        auto app = Start();
        EXPECT_EQ(app->HostInfo.FirstRecvTimeout, c.expected) << (c.entry ? c.entry : "absent");
        EXPECT_EQ(app->HostInfo.NextRecvTimeout, c.expected);
        EXPECT_EQ(app->HostInfo.SendTimeout, c.expected);
    }
}

// LANGUAGE, LC_ALL and LC_MESSAGES rank above LANG, so they are removed; otherwise the environment
// of the test run could override the cases.
TEST_F(StartupTest, LanguageFollowsForceEnglishAndTheInterface) {
    ::unsetenv("LANGUAGE");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    struct Case {
        const char* lang;
        const char* ini;
        int32_t expected;
    } cases[] = {
        {"ja_JP.UTF-8", "", 0},
        {"en_US.UTF-8", "", 1},
        {"ja_JP.UTF-8", "[Internationalize]\r\nForce English=1\r\n", 1},
        {"ja_JP.UTF-8", "[Internationalize]\r\nForce English=0\r\n", 0},
    };
    for (const Case& c : cases) {
        ::setenv("LANG", c.lang, 1);
        WriteFile("Lumora02_00.ini", c.ini);
        // The result is left in the global LanguageIndex, so the application need not be kept.
        Start();
        EXPECT_EQ(LanguageIndex, c.expected) << c.lang << c.ini;
    }
}

TEST_F(StartupTest, HostRecordAndFoldersAfterStart) {
    auto app = Start();
    EXPECT_EQ(app->AppDir, folder_);
    EXPECT_EQ(app->CommSection, "CAMERA_COMM_Ch00");
    EXPECT_EQ(app->CamConfDir, folder_ + "CamConf/");
    // No last configuration is saved, so the INI file itself serves as the camera file.
    EXPECT_EQ(app->CameraFile, app->IniPath);
    EXPECT_EQ(app->HostInfo.MainWnd, 0u);
    EXPECT_EQ(std::u16string(app->HostInfo.CommSection), u"CAMERA_COMM_Ch00");
    EXPECT_EQ(std::u16string(app->HostInfo.AppDir).back(), u'/');
    EXPECT_EQ(app->PortName, "No settings");
    EXPECT_EQ(app->BaudText, "No settings");
    EXPECT_EQ(app->CurrentPort, nullptr);
    EXPECT_FALSE(std::filesystem::exists(app->IniPath));  // start never writes the INI file
}

TEST_F(StartupTest, RelativeLastConfigCountsFromTheProgramFolder) {
    // Started from another folder that holds camera files of the same names.
    const std::filesystem::path elsewhere = dir_ / "elsewhere";
    std::filesystem::create_directories(elsewhere / "CamConf");
    std::ofstream(elsewhere / "CamConf/other.ini") << "";
    std::ofstream(elsewhere / "CamConf/there_only.ini") << "";
    // The name exists but belongs to a folder, which must not pass as a camera file.
    std::filesystem::create_directories(folder_ + "CamConf/folder.ini");
    WriteFile("CamConf/other.ini", "");
    const std::filesystem::path started = std::filesystem::current_path();
    // From here a path resolved against the working directory would find there_only.ini and break
    // the third case.
    std::filesystem::current_path(elsewhere);
    auto app = Start();
    const struct {
        std::string lastConfig;
        std::string expected;  // empty: no usable file, the default is taken
    } cases[] = {
        {"CamConf/other.ini", folder_ + "CamConf/other.ini"},
        {folder_ + "CamConf/other.ini", folder_ + "CamConf/other.ini"},
        {"CamConf/there_only.ini", ""},
        {"CamConf/folder.ini", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The file is rewritten after the start: LastConfigFile reads it at each call, so one
        // application serves all cases.
        WriteFile("Lumora02_00.ini", "[App]\r\nLastConfig=" + c.lastConfig + "\r\n");
        EXPECT_EQ(app->LastConfigFile(), c.expected) << c.lastConfig;
    }
    // Must come before TearDown, which removes the folder the process is standing in.
    std::filesystem::current_path(started);
}

}  // namespace
