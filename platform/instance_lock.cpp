/*
 * Takes a named lock by binding a Unix socket to an abstract address built from a hash of the
 * scope plus the name; the open descriptor is the lock. TryAcquire hands that descriptor to an
 * InstanceLock, whose destructor closes it and so frees the name.
 */
#include "platform/instance_lock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>

namespace platform {

InstanceLock::~InstanceLock() { ::close(fd_); }

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::string& scope,
                                                       const std::string& name, bool* taken) {
    if (taken) *taken = false;
    // An abstract socket name: bound while the holder lives, freed by the
    // system when it ends however it ends.
    char scopeHash[17];
    std::snprintf(scopeHash, sizeof scopeHash, "%016zx", std::hash<std::string>{}(scope));
    const std::string id = std::string("lumora02-instance/") + scopeHash + "/" + name;

    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (id.size() + 1 > sizeof addr.sun_path) return nullptr;
    std::memcpy(addr.sun_path + 1, id.data(), id.size());  // sun_path[0] = 0: abstract

    // Close-on-exec keeps a program started by the holder from inheriting the descriptor and
    // keeping the name bound.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    // The length ends with the id: in an abstract name every counted byte matters, trailing zeros
    // included.
    const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + id.size());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0) {
        // errno is read before close, which may change it.
        if (taken) *taken = errno == EADDRINUSE;
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

}  // namespace platform
