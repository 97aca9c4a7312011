/*
 * Reads, replaces, appends to and locks files through POSIX calls. Reads go through ReadToEnd or,
 * in pieces, through a ByteSource; OpenRegular keeps FIFOs and devices out of the limited and
 * piecewise ones. WriteFileAtomic and FileLock both resolve the path with FollowLinks, so they act
 * on the same target. A caller that changes a file takes the FileLock first and holds it from the
 * read to the write.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace platform {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the bytes, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Appends what fd holds up to its end; false on a read error or when it
// holds more than maxBytes in all.
bool ReadToEnd(int fd, std::string& bytes, size_t maxBytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        // Compared by subtraction so that nothing overflows, even with npos as the limit. This
        // needs bytes to start within maxBytes, and both callers clear it first. With a limit of
        // 100 and 60 bytes held, a piece of 40 fits and one of 41 fails before it is appended.
        if (static_cast<size_t>(n) > maxBytes - bytes.size()) return false;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

// Opens path for reading when it is a regular file; -1 otherwise, with
// missing set when there is no such file.
int OpenRegular(const std::string& path, bool& missing) {
    // Non-blocking: opening a FIFO must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Taken right after open, before another call can change errno.
    missing = fd < 0 && errno == ENOENT;
    if (fd < 0) return -1;
    struct stat st {};
    // Checks the opened descriptor, not the path, so the file examined is the one that will be
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

class RegularFileSource : public ByteSource {
public:
    // Takes ownership of fd; the destructor closes it.
    explicit RegularFileSource(int fd) : fd_(fd) {}
    ~RegularFileSource() override { ::close(fd_); }
    RegularFileSource(const RegularFileSource&) = delete;
    RegularFileSource& operator=(const RegularFileSource&) = delete;
    ptrdiff_t Read(char* buffer, size_t size) override {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0 || errno != EINTR) return n;
        }
    }

private:
    int fd_;
};

}  // namespace

// Has no size limit or file type check, and a failed read leaves the part already read in bytes.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ReadToEnd(fd, bytes, std::string::npos);
    ::close(fd);
    return ok;
}

FileRead ReadRegularFile(const std::string& path, std::string& bytes, size_t maxBytes) {
    bytes.clear();
    bool missing = false;
    const int fd = OpenRegular(path, missing);
    if (fd < 0) return missing ? FileRead::Missing : FileRead::Failed;
    const bool ok = ReadToEnd(fd, bytes, maxBytes);
    ::close(fd);
    // A failed read hands out no partial content.
    if (!ok) bytes.clear();
    return ok ? FileRead::Done : FileRead::Failed;
}

std::unique_ptr<ByteSource> OpenRegularFileSource(const std::string& path) {
    bool missing = false;
    const int fd = OpenRegular(path, missing);
    if (fd < 0) return nullptr;
    return std::make_unique<RegularFileSource>(fd);
}

std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {  // the kernel's own limit of a chain
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
        if (n <= 0) return current;
        // readlink adds no terminating zero, so the length comes from n.
        const std::string link(target, static_cast<size_t>(n));
        const size_t slash = current.rfind('/');
        // A relative target counts from the link's own folder: /etc/a/cfg pointing to ../b/cfg
        // gives /etc/a/../b/cfg.
        current = (link.front() == '/' || slash == std::string::npos) ? link : current.substr(0, slash + 1) + link;
    }
    return current;
}

bool WriteFileAtomic(const std::string& linkedPath, std::string_view bytes) {
    if (linkedPath.empty()) return false;
    const std::string path = FollowLinks(linkedPath);
    static std::atomic<unsigned> counter{0};
    // The process id and the counter keep writers in different processes and threads apart. The
    // file lies beside its target because rename can't cross file systems.
    const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "_" +
                             std::to_string(counter.fetch_add(1));
    // A file that exists keeps its access rights, and one that its user may
    // not write stays as it is.
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
        mode = st.st_mode & 07777;
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // Flushed before the rename, so that the new name does not reach the disk ahead of its
    // content.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    return ok;
}

// The lock is on a separate file because WriteFileAtomic replaces path by rename: a lock on path
// itself would stay with the old file. Blocks until the lock is free; on failure Held() is false.
FileLock::FileLock(const std::string& path) {
    if (path.empty()) return;
    const std::string target = FollowLinks(path);
    const size_t slash = target.rfind('/');
    // /data/app.ini is locked through /data/.app.ini.lock.
    const std::string lockPath = slash == std::string::npos
                                     ? "." + target + ".lock"
                                     : target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".lock";
    // Read-only is enough for flock, and works on a lock file of another user.
    fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(fd_);
        fd_ = -1;
        return;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool IsRegularFileOrMissing(const std::string& path) {
    struct stat st {};
    // Only a missing file counts as acceptable here; another error, such as a folder that can't be
    // searched, gives false.
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

}  // namespace platform
