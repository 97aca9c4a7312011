#pragma once
// An engine connected through a terminal port to the simulated camera.
#include <gtest/gtest.h>

#include <memory>

#include "app/engine/tests/engine_harness.h"
#include "tests/fixtures/camsim/simulator.h"
#include "tests/fixtures/camsim/tty_test_port.h"

namespace enginetest {

class SimulatorFixture : public ::testing::Test {
protected:
    // Commands the camera knows, set before the line opens.
    virtual void DefineCamera(camsim::CameraState&) {}

    void SetUp() override {
        DefineCamera(sim.Camera());
        ASSERT_TRUE(sim.Open());
        port = std::make_unique<camsim::TtyTestPort>(sim.DevicePath());
        host.FirstRecvTimeout = 5000;
        host.NextRecvTimeout = 5000;
        engine.HostInfo = &host;
        engine.CurrentPortSource = [this] { return port.get(); };
        ASSERT_EQ(engine.Connect(), 0);
    }
    void TearDown() override { engine.Disconnect(); }

    camsim::Simulator sim;
    std::unique_ptr<camsim::TtyTestPort> port;
    PlugInHostInfo host{};
    QueuePoster poster;
    TestEngine engine{poster};
};

}  // namespace enginetest
