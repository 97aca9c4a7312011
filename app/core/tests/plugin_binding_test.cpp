/*
 * Starts the application in a folder filled with probe plug-ins and checks which of them are
 * listed, which stay loaded and which port a saved interface name selects. The probes are copied
 * in SetUp, so they are in place before Start runs Init. Whether a library is loaded is asked of
 * the dynamic loader, not of the application's own lists. The last tests use the same folder for
 * the folder walk and the version texts.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/core/application.h"
#include "app/core/find_files.h"
#include "app/core/tests/app_fixture.h"
#include "app/core/version_text.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

class PlugInBindingTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        // Must run first: it creates the folder that the probes are copied to.
        ProgramFolderTest::SetUp();
        for (const char* probe : {"LumoraProbeGood", "LumoraProbeNoVersion", "LumoraProbeNoEntry",
                                  "LumoraProbeUnavailable", "LumoraProbeNullTable", "LumoraProbeNullEntry",
                                  "LumoraProbeNullPortTable"})
            CopyProbe(probe);
    }
    void CopyProbe(const std::string& name) {
        std::filesystem::copy_file(std::string(LUMORA_PROBE_DIR) + "/" + name + ".so", folder_ + name + ".so");
    }
    // A given name goes into the INI file before Init reads it; an empty one writes no file. The
    // "_00" in the file name is the number that a first instance takes.
    std::unique_ptr<clApplication> Start(const std::string& selected = "") {
        if (!selected.empty())
            WriteFile("Lumora02_00.ini", "[CAMERA_COMM_Ch00]\r\nSelectInterface=" + selected + "\r\n");
        auto app = std::make_unique<clApplication>();
        app->ProgramFile = programFile_;
        EXPECT_EQ(app->Init(), 0);
        return app;
    }
    bool Loaded(const std::string& probe) {
        // RTLD_NOLOAD gives a handle only when the library is already in the process. The handle
        // counts as one more reference, so it is closed again; otherwise the library would stay
        // loaded after Exit.
        void* h = ::dlopen((folder_ + probe + ".so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (h) ::dlclose(h);
        return h != nullptr;
    }
    std::string ProjectVersion() {
        return platform::StrPrintf(" Ver.%d.%d%d", LUMORA_VERSION_MAJOR, LUMORA_VERSION_MINOR, LUMORA_VERSION_PATCH);
    }
};

TEST_F(PlugInBindingTest, ListsUsablePlugInsAndUnloadsTheRest) {
    auto app = Start();
    // The built-in interface comes first; this test's program file has no version record.
    const std::vector<std::string> expected = {"COM port(Build In)", "Probe Good" + ProjectVersion(), "Probe Plain",
                                               "Probe NoPort"};
    EXPECT_EQ(app->InterfaceNames, expected);
    // Seven probes less the four dropped ones leave three, plus the built-in interface.
    EXPECT_EQ(app->InterfaceCount, 4);
    ASSERT_EQ(app->Modules.size(), 4u);
    // The built-in interface has no library but still takes a null slot, so Modules and Interfaces
    // share their indexes.
    EXPECT_EQ(app->Modules[0], nullptr);
    for (const char* dropped : {"LumoraProbeNoEntry", "LumoraProbeUnavailable", "LumoraProbeNullTable",
                                "LumoraProbeNullEntry"})
        EXPECT_FALSE(Loaded(dropped)) << dropped;
    EXPECT_TRUE(Loaded("LumoraProbeGood"));
    app->Exit();
    EXPECT_FALSE(Loaded("LumoraProbeGood"));
    EXPECT_EQ(app->InterfaceCount, 0);
}

TEST_F(PlugInBindingTest, EntryPointGetsTheHostRecord) {
    WriteFile("Lumora02_00.ini", "[LUMX_Timeouts]\r\nSend=1234\r\n");
    auto app = Start();
    void* h = ::dlopen((folder_ + "LumoraProbeGood.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(h, nullptr);
    using Seen = const PlugInHostInfo* (*)();
    const PlugInHostInfo* host = reinterpret_cast<Seen>(::dlsym(h, "ProbeHostSeen"))();
    ::dlclose(h);
    // The address itself is compared: the plug-in sees the application's own record, not a copy.
    EXPECT_EQ(host, &app->HostInfo);
    EXPECT_EQ(host->SendTimeout, 1234u);
    EXPECT_EQ(std::u16string(host->IniPath), platform::Utf8ToUtf16(app->IniPath));
}

// The saved name is matched against the interface's own name, with case counting and without the
// version suffix shown in InterfaceNames. So "Probe Good" selects index 1, while "probe good" and
// "Probe Good Ver.1.00" select nothing.
TEST_F(PlugInBindingTest, SavedInterfaceIsSelectedByExactName) {
    struct Case {
        const char* saved;
        int32_t selected;
        const char* portName;
        const char* baudText;
    } cases[] = {{"Probe Good", 1, "ProbePort", "115200 bps"}, {"probe good", -1, "", ""},
                 {"Probe Good Ver.1.00", -1, "", ""}, {"Gone", -1, "", ""},
                 {"COM port(Build In)", 0, "No settings", "9600 bps"}, {"COM port(build in)", -1, "", ""}};
    for (const Case& c : cases) {
        auto app = Start(c.saved);
        EXPECT_EQ(app->SelectedInterface, c.selected) << c.saved;
        if (c.selected >= 0) {
            EXPECT_EQ(app->CurrentPort, &app->PortProxy);
            EXPECT_EQ(app->PortName, c.portName);
            EXPECT_EQ(app->BaudText, c.baudText);
        } else {
            EXPECT_EQ(app->CurrentPort, nullptr);
            EXPECT_EQ(app->PortName, "No settings");
        }
        // Gives instance number 0 back, so that the next case starts with the same INI file.
        app->Exit();
    }
}

// The interface stays listed and selected, but without a complete port table ApplyInterface
// returns early and leaves the port null.
TEST_F(PlugInBindingTest, InterfaceWithoutPortTableOffersNoPort) {
    auto app = Start("Probe NoPort");
    EXPECT_EQ(app->SelectedInterface, 3);
    EXPECT_EQ(app->CurrentPort, nullptr);
    EXPECT_EQ(app->BaudText, "No settings");
}

TEST_F(PlugInBindingTest, OnlyTheProgramFolderItselfIsSearched) {
    std::filesystem::create_directories(dir_ / "Plugins");
    // A folder whose name fits the pattern must be neither loaded as a library nor searched.
    std::filesystem::create_directories(dir_ / "Lumora9.so");
    std::filesystem::rename(dir_ / "LumoraProbeGood.so", dir_ / "Plugins" / "LumoraProbeGood.so");
    std::filesystem::copy_file(dir_ / "LumoraProbeNoVersion.so", dir_ / "Lumora9.so" / "LumoraInner.so");
    auto app = Start();
    EXPECT_EQ(app->InterfaceNames, (std::vector<std::string>{"COM port(Build In)", "Probe Plain", "Probe NoPort"}));

    // A recursive walk enters only sub-folders whose names match.
    std::vector<std::string> seen;
    FindFilesParam param;
    param.Pattern = "Lumora*.so";
    param.Recurse = true;
    param.User = &seen;
    param.Callback = [](const platform::FolderEntry& e, bool, const std::string& rel, void* user) {
        static_cast<std::vector<std::string>*>(user)->push_back(rel + e.name);
        return false;
    };
    // The callback always returns false, so the walk runs to its end and reports false. Lumora9.so
    // is reported before its contents; Plugins does not match and is not entered.
    EXPECT_FALSE(FindFiles(folder_, param, ""));
    EXPECT_EQ(seen, (std::vector<std::string>{"Lumora9.so", "Lumora9.so/LumoraInner.so", "LumoraProbeNoEntry.so",
                                              "LumoraProbeNoVersion.so", "LumoraProbeNullEntry.so",
                                              "LumoraProbeNullPortTable.so", "LumoraProbeNullTable.so",
                                              "LumoraProbeUnavailable.so"}));
}

TEST_F(PlugInBindingTest, VersionTexts) {
    WriteFile("Foo.so", "no version here");
    // Without a record this function falls back to zeros while VersionSuffix stays empty, which is
    // why "Probe Plain" is listed without a number.
    EXPECT_EQ(GetFileVersionText(folder_ + "Foo.so"), "Foo Ver.0.00");
    EXPECT_EQ(GetFileVersionText(folder_ + "LumoraProbeGood.so"), "LumoraProbeGood" + ProjectVersion());
    EXPECT_EQ(VersionSuffix(folder_ + "Foo.so"), "");
}

}  // namespace
