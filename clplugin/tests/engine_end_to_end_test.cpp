// The program's command engine over the plug-in's port and a fake Camera Link
// serial library that answers as the simulated camera.
#include "app/engine/tests/engine_harness.h"
#include "app/ports/port_plugin_proxy.h"
#include "clplugin/tests/plugin_host.h"

namespace clplugin_test {
namespace {

// Takes one command the whole way: the engine writes through the proxy and the port to the fake
// library, whose responder answers, and the reply comes back through the receive thread. GAIN
// starts at 100, so reading 321 from the camera proves that the command arrived and was not merely
// echoed.
TEST_F(PlugInHostTest, EngineSendsACommandAndReadsItsReplyThroughThePlugIn) {
    fakeclser::Camera().Define("GAIN", 2, 0, {100});
    fakeclser::EnableResponder(true);
    Choose(CopyFake("libclserfull.so", "clsercam.so"), 0);
    Load();
    clPortPlugIn proxy;
    proxy.Ops = ports_;
    host_.FirstRecvTimeout = 5000;
    host_.NextRecvTimeout = 5000;
    enginetest::QueuePoster poster;
    {
        enginetest::TestEngine engine(poster);
        engine.HostInfo = &host_;
        engine.CurrentPortSource = [&] { return &proxy; };
        ASSERT_EQ(engine.Connect(), 0);
        EXPECT_EQ(ports_->IsConnected(), 1);

        ASSERT_TRUE(engine.RunReported(u"GAIN321\r"));
        EXPECT_EQ(engine.LastResult, kResultDone);
        EXPECT_EQ(engine.cameraLines, std::vector<std::u16string>{u"GAIN321"});
        EXPECT_EQ(fakeclser::Written(), "GAIN321\r");
        EXPECT_EQ(fakeclser::Camera().Values("GAIN"), std::vector<int32_t>{321});

        engine.Disconnect();
    }
    EXPECT_EQ(ports_->IsConnected(), 0);
    // The receive thread and Disconnect can both reach a close; a second one would make this count
    // 2.
    EXPECT_EQ(fakeclser::ClosedRefs().size(), 1u);
    EXPECT_TRUE(LogLines().empty());
}

}  // namespace
}  // namespace clplugin_test
