#pragma once
// A system-wide named lock that the system frees when its holder ends
// (an abstract Unix socket name).
#include <memory>
#include <string>

namespace platform {

class InstanceLock {
public:
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // scope keeps unrelated program folders apart (the program folder);
    // null when another holder has the name or the system refuses it.
    // *taken (when given) tells the two apart: true only for another holder.
    static std::unique_ptr<InstanceLock> TryAcquire(const std::string& scope,
                                                    const std::string& name,
                                                    bool* taken = nullptr);

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform
