#pragma once
// A worker thread that is joined by testing its finished flag, never killed.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace platform {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();  // joins if still joinable (waits; never kills)
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // false when the system can't start a thread (nothing runs then).
    bool Start(std::function<void()> body);
    bool Started() const { return thread_.joinable(); }
    bool Finished() const;
    // Tests the finished flag up to tries times, intervalMs apart, then joins.
    // When the thread is still running it is detached and false is returned:
    // the body must hold shared ownership of everything it touches.
    bool Join(int tries = 100, unsigned intervalMs = 50);

private:
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> finished_;
};

}  // namespace platform
