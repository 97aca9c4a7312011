// Runs the command engine over a pseudo-terminal against the simulated
// camera answering at once. Prints the time from the hand-over of a command
// to its end, less the simulator's own time, and how often the threads wake
// while connected and idle.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/engine/command_engine.h"
#include "tests/fixtures/camsim/simulator.h"
#include "app/ports/port_comm.h"
#include "tests/fixtures/camsim/tty_test_port.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stands in for the window thread: handles the engine's messages in order.
class Dispatcher : public IUiPoster {
public:
    explicit Dispatcher(clCommandEngine& engine) : engine_(engine), thread_([this] { Run(); }) {}
    ~Dispatcher() override {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    bool Post(EngineMessage message, intptr_t) override {
        {
            std::lock_guard guard(lock_);
            queue_.push_back(message);
        }
        cv_.notify_all();
        return true;
    }

private:
    void Run() {
        std::unique_lock guard(lock_);
        for (;;) {
            cv_.wait(guard, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            const EngineMessage m = queue_.front();
            queue_.pop_front();
            guard.unlock();
            if (m == EngineMessage::ConsoleOutput) engine_.OnConsoleOutput();
            if (m == EngineMessage::ResponseLines) engine_.OnResponseLines();
            guard.lock();
        }
    }
    clCommandEngine& engine_;
    std::mutex lock_;
    std::condition_variable cv_;
    std::deque<EngineMessage> queue_;
    bool stop_ = false;
    std::thread thread_;
};

class BenchEngine : public clCommandEngine {
public:
    bool WaitDone() {
        const auto* c = Connection();
        return c && platform::WaitAny({&c->CommandDoneEvent}, 10000) == 0;
    }
    void ResetDone() { const_cast<clEngineConnection*>(Connection())->CommandDoneEvent.Reset(); }
};

// Voluntary and involuntary context switches of every thread but the caller.
long long OtherThreadsSwitches() {
    long long total = 0;
    const std::string self = std::to_string(gettid());
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return -1;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.' || self == e->d_name) continue;
        std::ifstream status(std::string("/proc/self/task/") + e->d_name + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atoll(line.c_str() + line.find(':') + 1);
        }
    }
    closedir(dir);
    return total;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

// One run over the given port, connected to the simulator's device.
int Run(const char* label, clCamPort& port, camsim::Simulator& sim, int commands) {
    const int warmup = 200;
    const size_t receivedBefore = sim.Received().size();
    PlugInHostInfo host{};
    host.FirstRecvTimeout = host.NextRecvTimeout = 5000;
    BenchEngine engine;
    Dispatcher dispatcher(engine);
    engine.Poster = &dispatcher;
    engine.HostInfo = &host;
    engine.CurrentPortSource = [&] { return &port; };
    if (engine.Connect() != 0) {
        std::fprintf(stderr, "%s: connect failed\n", label);
        return 1;
    }

    std::vector<double> latencyUs;
    for (int i = 0; i < warmup + commands; ++i) {
        engine.ResetDone();
        const auto t0 = Clock::now();
        if (engine.SendCommand(u"GAIN" + std::u16string(1, u'0' + i % 10) + u"\r") != 0 || !engine.WaitDone() ||
            engine.LastResult != kResultDone) {
            std::fprintf(stderr, "%s: command %d failed (result %d)\n", label, i, engine.LastResult.load());
            return 1;
        }
        const auto t1 = Clock::now();
        if (i >= warmup) latencyUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const auto received = sim.Received();
    for (size_t k = 0; k < latencyUs.size(); ++k) {
        const auto& r = received[receivedBefore + warmup + k];
        latencyUs[k] -= std::chrono::duration<double, std::micro>(r.answered - r.received).count();
    }
    std::printf("%s\n", label);
    std::printf("  commands: %d (after %d warm-up)\n", commands, warmup);
    std::printf("  SendCommand to command done, less the simulator's time:\n");
    std::printf("    median %.1f us   p99 %.1f us   max %.1f us\n", Percentile(latencyUs, 0.5),
                Percentile(latencyUs, 0.99), Percentile(latencyUs, 1.0));
    std::printf("    target: median < 1000 us, p99 < 5000 us\n");

    // Idle: connected, nothing sent. Counts the context switches of all
    // other threads (engine, port, simulator, dispatcher): an upper bound of
    // the engine's wake-ups.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int idleSeconds = 3;
    const long long before = OtherThreadsSwitches();
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const long long after = OtherThreadsSwitches();
    std::printf("  wake-ups per second while connected and idle: %.2f (target 0)\n",
                static_cast<double>(after - before) / idleSeconds);
    engine.Disconnect();
    port.Term();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int commands = argc > 1 ? std::atoi(argv[1]) : 5000;
    camsim::Simulator sim;
    sim.Camera().Define("GAIN", 2, 0, {100});
    if (!sim.Open()) {
        std::fprintf(stderr, "can't create a pseudo-terminal\n");
        return 1;
    }
    camsim::TtyTestPort testPort(sim.DevicePath());
    if (Run("minimal test port", testPort, sim, commands) != 0) return 1;

    // The program's own COM port, as the built-in interface sets it up.
    clPortComm builtIn;
    builtIn.Reset();
    builtIn.Info.FilePath = sim.DevicePath();
    return Run("built-in COM port", builtIn, sim, commands);
}
