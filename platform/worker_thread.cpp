#include "platform/worker_thread.h"

#include <chrono>
#include <system_error>

namespace platform {

WorkerThread::~WorkerThread() {
    if (thread_.joinable()) thread_.join();
}

bool WorkerThread::Start(std::function<void()> body) {
    if (thread_.joinable()) return false;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        thread_ = std::thread([finished, body = std::move(body)] {
            body();
            finished->store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        return false;
    }
    finished_ = std::move(finished);
    return true;
}

bool WorkerThread::Finished() const {
    return !finished_ || finished_->load(std::memory_order_acquire);
}

bool WorkerThread::Join(int tries, unsigned intervalMs) {
    if (!thread_.joinable()) return true;
    for (int i = 0; i < tries && !Finished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
    if (!Finished()) {
        thread_.detach();
        finished_.reset();
        return false;
    }
    thread_.join();
    finished_.reset();
    return true;
}

}  // namespace platform
