// Runs the command engine over a pseudo-terminal against the simulated
// camera answering at once. Prints the time from the hand-over of a command
// to its end, less the simulator's own time, beside the same exchange done
// by two plain threads with blocking reads and writes on the same device;
// the voluntary context switches per command; and how often the threads
// wake while connected and idle.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <semaphore>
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

long VoluntarySwitches() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_nvcsw;
}

constexpr int kWarmup = 200;

std::u16string Command(int i) { return u"GAIN" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"\r"; }

struct Figures {
    double median = 0, p99 = 0, max = 0;
    double switchesPerCommand = 0;
};

// Latencies of the measured commands (after the warm-up) less the
// simulator's time between the command's CR and its answer's last byte.
Figures Measure(std::vector<double> latencyUs, const camsim::Simulator& sim, size_t receivedBefore,
                long switches) {
    const auto received = sim.Received();
    for (size_t k = 0; k < latencyUs.size(); ++k) {
        const auto& r = received[receivedBefore + kWarmup + k];
        latencyUs[k] -= std::chrono::duration<double, std::micro>(r.answered - r.received).count();
    }
    return {Percentile(latencyUs, 0.5), Percentile(latencyUs, 0.99), Percentile(latencyUs, 1.0),
            static_cast<double>(switches) / static_cast<double>(latencyUs.size())};
}

void Print(const Figures& f) {
    std::printf("    median %.1f us   p99 %.1f us   max %.1f us\n", f.median, f.p99, f.max);
    std::printf("    voluntary context switches per command: %.2f\n", f.switchesPerCommand);
}

// The baseline: one thread writes each command and waits, another reads
// the reply with blocking reads up to its EOT and wakes the first.
int RunRaw(camsim::Simulator& sim, int commands, Figures& out) {
    const int fd = open(sim.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return 1;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &t);
    std::binary_semaphore replied(0);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        char buffer[256];
        while (!stop) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return;
            if (std::find(buffer, buffer + n, '\x04') != buffer + n) replied.release();
        }
    });
    const size_t receivedBefore = sim.Received().size();
    std::vector<double> latencyUs;
    long switchesBefore = 0;
    int failed = 0;
    for (int i = 0; i < kWarmup + commands; ++i) {
        if (i == kWarmup) switchesBefore = VoluntarySwitches();
        std::string text;
        for (char16_t u : Command(i)) text += static_cast<char>(u);
        const auto t0 = Clock::now();
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            !replied.try_acquire_for(std::chrono::seconds(10))) {
            failed = 1;
            break;
        }
        const auto t1 = Clock::now();
        if (i >= kWarmup) latencyUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const long switches = VoluntarySwitches() - switchesBefore;
    stop = true;
    // The reader still blocks in read: an unasked answer wakes it.
    sim.SendUnsolicited("\x04");
    reader.join();
    close(fd);
    if (failed) return 1;
    out = Measure(std::move(latencyUs), sim, receivedBefore, switches);
    std::printf("two plain threads, blocking read and write (baseline)\n");
    std::printf("  commands: %d (after %d warm-up)\n", commands, kWarmup);
    Print(out);
    return 0;
}

// One run over the given port, connected to the simulator's device.
int Run(const char* label, clCamPort& port, camsim::Simulator& sim, int commands, const Figures& raw) {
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
    long switchesBefore = 0;
    for (int i = 0; i < kWarmup + commands; ++i) {
        if (i == kWarmup) switchesBefore = VoluntarySwitches();
        engine.ResetDone();
        const auto t0 = Clock::now();
        if (engine.SendCommand(Command(i)) != 0 || !engine.WaitDone() || engine.LastResult != kResultDone) {
            std::fprintf(stderr, "%s: command %d failed (result %d)\n", label, i, engine.LastResult.load());
            return 1;
        }
        const auto t1 = Clock::now();
        if (i >= kWarmup) latencyUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const Figures f = Measure(std::move(latencyUs), sim, receivedBefore, VoluntarySwitches() - switchesBefore);
    std::printf("%s\n", label);
    std::printf("  commands: %d (after %d warm-up)\n", commands, kWarmup);
    std::printf("  SendCommand to command done, less the simulator's time:\n");
    Print(f);
    std::printf("    median / baseline median: %.2f (target at most 2)   p99 target < 1000 us\n",
                f.median / raw.median);

    // Idle: connected, nothing sent. Counts the context switches of all
    // other threads (engine, port, simulator, dispatcher): an upper bound of
    // the engine's wake-ups. Counted from a little over a second after the
    // last command: the elapsed-time refresh due for it ends by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    const int idleSeconds = 3;
    const long long before = OtherThreadsSwitches();
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const long long after = OtherThreadsSwitches();
    std::printf("  wake-ups per second while connected and idle: %.2f (target 0)\n",
                static_cast<double>(after - before) / idleSeconds);
    const auto d0 = Clock::now();
    engine.Disconnect();
    std::printf("  disconnect: %.1f ms\n",
                std::chrono::duration<double, std::milli>(Clock::now() - d0).count());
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
    Figures raw;
    if (RunRaw(sim, commands, raw) != 0) {
        std::fprintf(stderr, "baseline failed\n");
        return 1;
    }
    camsim::TtyTestPort testPort(sim.DevicePath());
    if (Run("minimal test port", testPort, sim, commands, raw) != 0) return 1;

    // The program's own COM port, as the built-in interface sets it up.
    clPortComm builtIn;
    builtIn.Reset();
    builtIn.Info.FilePath = sim.DevicePath();
    return Run("built-in COM port", builtIn, sim, commands, raw);
}
