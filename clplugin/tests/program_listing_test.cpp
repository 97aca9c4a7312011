// The program's start-up finds the plug-in in its folder, lists it with its
// version and takes the stored port from it.
#include "app/core/application.h"
#include "clplugin/tests/plugin_host.h"
#include "platform/numbers.h"

namespace clplugin_test {
namespace {

TEST_F(PlugInHostTest, ProgramListsTheInterfaceAndSelectsItsPort) {
    Choose(CopyFake("libclserfull.so", "clserabc.so"), 2);
    SetRate("clserabc_dll_02", 38400);
    platform::IniWriteString(ini_, kChannel, "SelectInterface", "Camera Link API");
    clApplication app;
    app.ProgramFile = folder_ + "Lumora02";
    ASSERT_EQ(app.Init(), 0);
    const std::string version =
        platform::StrPrintf(" Ver.%d.%d%d", LUMORA_VERSION_MAJOR, LUMORA_VERSION_MINOR, LUMORA_VERSION_PATCH);
    EXPECT_EQ(app.InterfaceNames, (std::vector<std::string>{"COM port(Build In)", "Camera Link API" + version}));
    EXPECT_EQ(app.SelectedInterface, 1);
    EXPECT_EQ(app.PortName, "clserabc_dll_02");
    EXPECT_EQ(app.BaudText, "38400 bps");
    app.Exit();
}

}  // namespace
}  // namespace clplugin_test
