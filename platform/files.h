#pragma once
// Whole-file reads, reads in pieces and atomic whole-file writes.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

bool ReadWholeFile(const std::string& path, std::string& bytes);

enum class FileRead { Done, Missing, Failed };
// Reads a regular file of at most maxBytes. Missing: there is no such file.
// Failed: it can't be read, is no regular file (a FIFO would block, a device
// read without end) or is larger.
FileRead ReadRegularFile(const std::string& path, std::string& bytes, size_t maxBytes);

// Bytes taken in pieces, for files too large to be held whole.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes into buffer: the count, 0 at the end, -1 on an error.
    // May block (a file on a network share that hangs).
    virtual ptrdiff_t Read(char* buffer, size_t size) = 0;
};
// A regular file opened for reading in pieces; null when it is missing,
// can't be opened or is no regular file (a FIFO, a device or a folder).
std::unique_ptr<ByteSource> OpenRegularFileSource(const std::string& path);

// The path with every symbolic link at its end followed, so that a file
// replaced by rename is the link's target, not the link.
std::string FollowLinks(const std::string& path);

// Writes a temporary file in the same folder, flushes it and renames it over
// path (over a link's target, when path is a symbolic link). false (and
// path untouched) on any failure, and when path exists but its user may not
// write it (the rename alone would replace a read-only file).
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// Appends in one write call (O_APPEND), creating the file if needed.
bool AppendToFile(const std::string& path, std::string_view bytes);
bool FileExists(const std::string& path);
// false for a FIFO, a device or a folder (links followed).
bool IsRegularFileOrMissing(const std::string& path);

// An advisory lock (flock) on a lock file beside path, held until the object
// goes: serialises read-modify-write cycles of path across processes.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace platform
