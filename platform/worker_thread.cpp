/*
 * Runs a body on a std::thread beside a shared end signal, which gives the wait for its end a
 * bound that std::thread::join() lacks. The thread sets the signal once the body returns;
 * WaitFinished() waits on it, and Join() joins or detaches by its answer.
 */
#include "platform/worker_thread.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace platform {

WorkerThread::~WorkerThread() { Join(); }

bool WorkerThread::Start(std::function<void()> body) {
    if (thread_.joinable()) return false;
    auto end = std::make_shared<EndSignal>();
    try {
        // The thread holds the signal too, so after a detach it can still set it when this object
        // is gone.
        thread_ = std::thread([end, body = std::move(body)] {
            body();
            std::lock_guard guard(end->lock);
            end->ended = true;
            end->cv.notify_all();
        });
    } catch (const std::system_error&) {
        return false;
    }
    end_ = std::move(end);
    return true;
}

bool WorkerThread::WaitFinished(uint64_t timeoutMs) const {
    if (!end_) return true;
    // Longer waits than this would overflow the clock's arithmetic.
    constexpr uint64_t kLongestWaitMs = uint64_t{1} << 40;
    const std::chrono::milliseconds wait(std::min(timeoutMs, kLongestWaitMs));
    std::unique_lock guard(end_->lock);
    return end_->cv.wait_for(guard, wait, [&] { return end_->ended; });
}

bool WorkerThread::Join(int tries, unsigned intervalMs) {
    if (!thread_.joinable()) return true;
    // Widened before multiplying, so the product can't wrap; the defaults give 100 * 50 = 5000 ms.
    const uint64_t boundMs = tries > 0 ? static_cast<uint64_t>(tries) * intervalMs : 0;
    const bool ended = WaitFinished(boundMs);
    if (ended)
        thread_.join();  // the body is over: only the thread's exit is left
    else
        thread_.detach();
    end_.reset();
    return ended;
}

}  // namespace platform
