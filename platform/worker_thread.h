#pragma once
// A worker thread that is joined within a bound, never killed.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class WorkerThread {
public:
    WorkerThread() = default;
    // Joins within the default bound, or detaches a thread still running.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // false when the system can't start a thread (nothing runs then).
    bool Start(std::function<void()> body);
    bool Started() const { return thread_.joinable(); }
    // Waits up to timeoutMs for the body to end; true when it has (or when
    // no thread runs).
    bool WaitFinished(uint64_t timeoutMs) const;
    // Waits for the body's end, at most tries * intervalMs in all, then
    // joins. When the thread is still running it is detached and false is
    // returned: the body must hold shared ownership of everything it touches.
    bool Join(int tries = 100, unsigned intervalMs = 50);

private:
    struct EndSignal {
        std::mutex lock;
        std::condition_variable cv;
        bool ended = false;
    };
    std::thread thread_;
    std::shared_ptr<EndSignal> end_;
};

}  // namespace platform
