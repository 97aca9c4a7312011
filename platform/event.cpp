/*
 * Implements the signals that threads wait on. ManualResetEvent and BinarySemaphore guard a flag
 * with a mutex and a condition variable, so a signal given before the wait is not lost.
 * PollableEvent mirrors its flag in an eventfd: Set makes the descriptor readable, Reset drains
 * it, and both do nothing without a descriptor.
 */
#include "platform/event.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform {

void ManualResetEvent::Set() {
    // Notified under the lock: a waiter that wakes may destroy the event.
    std::lock_guard lock(mutex_);
    set_ = true;
    cv_.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool ManualResetEvent::IsSet() const {
    std::lock_guard lock(mutex_);
    return set_;
}

void ManualResetEvent::Wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return set_; });
}

bool ManualResetEvent::WaitFor(unsigned timeoutMs) {
    return WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs));
}

PollableEvent::PollableEvent() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

PollableEvent::~PollableEvent() {
    if (fd_ >= 0) ::close(fd_);
}

void PollableEvent::Set() {
    if (fd_ < 0) return;
    std::lock_guard lock(mutex_);
    // Writing only on the change from clear to set keeps the counter at 0 or 1, so one read in
    // Reset empties it.
    if (set_) return;
    set_ = true;
    const uint64_t one = 1;
    while (::write(fd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void PollableEvent::Reset() {
    if (fd_ < 0) return;
    std::lock_guard lock(mutex_);
    if (!set_) return;
    set_ = false;
    uint64_t value;
    while (::read(fd_, &value, sizeof value) < 0 && errno == EINTR) {
    }
}

bool PollableEvent::IsSet() const {
    std::lock_guard lock(mutex_);
    return set_;
}

bool BinarySemaphore::TryAcquireFor(unsigned timeoutMs) {
    std::unique_lock lock(mutex_);
    if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return available_; }))
        return false;
    // Taken under the lock that the wait returned with, so one Release admits one waiter; repeated
    // Releases do not add up.
    available_ = false;
    return true;
}

void BinarySemaphore::Release() {
    // Notified under the lock: the one who takes it may destroy it.
    std::lock_guard lock(mutex_);
    available_ = true;
    cv_.notify_one();
}

}  // namespace platform
