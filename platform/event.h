#pragma once
// Events and semaphores of the worker threads.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>

namespace platform {

// Stays set until reset; Wait returns at once while set.
class ManualResetEvent {
public:
    void Set();
    void Reset();
    bool IsSet() const;
    void Wait();
    // true when set within timeoutMs.
    bool WaitFor(unsigned timeoutMs);
    template <class Clock, class Duration>
    bool WaitUntil(const std::chrono::time_point<Clock, Duration>& deadline) {
        std::unique_lock lock(mutex_);
        return cv_.wait_until(lock, deadline, [this] { return set_; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool set_ = false;
};

// A manual-reset event backed by an eventfd, so that poll() can wait on it
// beside a device. Its state is also kept in memory: looking at it, setting
// it again or resetting it while clear costs no system call.
class PollableEvent {
public:
    PollableEvent();   // check Valid(): the system may refuse the descriptor
    ~PollableEvent();
    PollableEvent(const PollableEvent&) = delete;
    PollableEvent& operator=(const PollableEvent&) = delete;

    bool Valid() const { return fd_ >= 0; }
    int Fd() const { return fd_; }  // readable while set
    void Set();
    void Reset();
    bool IsSet() const;

private:
    int fd_ = -1;
    mutable std::mutex mutex_;  // keeps set_ and the descriptor's state together
    bool set_ = false;
};

// Waits until one of the events (at most 8) is set or timeoutMs passes
// (negative: no limit). Returns the index of the first set event, or -1.
int WaitAny(std::initializer_list<const PollableEvent*> events, int64_t timeoutMs);

// The time-out poll() gets for a wait of ms: negative stays "no limit",
// longer waits are cut to the longest poll() takes (the caller waits again).
int PollTimeoutMs(int64_t ms);

// Binary semaphore with a timed acquire on the steady clock.
class BinarySemaphore {
public:
    explicit BinarySemaphore(bool available = true) : available_(available) {}
    bool TryAcquireFor(unsigned timeoutMs);
    void Release();

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool available_;
};

}  // namespace platform
