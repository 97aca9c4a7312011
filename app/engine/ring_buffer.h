#pragma once
// Byte ring that carries data from one thread to others: one locked write
// side, two read sides with their own positions. A write never waits for
// the readers; a reader that falls more than the size behind loses the
// oldest bytes, resumes at the oldest byte the ring still holds and is told
// how many it lost, so that it never joins the two sides of the gap.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "app/ports/cam_port.h"

class clRingBuffer {
public:
    static constexpr int kReaders = 2;

    clRingBuffer() = default;
    virtual ~clRingBuffer() = default;
    clRingBuffer(const clRingBuffer&) = delete;
    clRingBuffer& operator=(const clRingBuffer&) = delete;

    // Storage of size bytes; every position and count back to 0. Done
    // before any thread writes or reads.
    void Allocate(uint64_t size);
    void Free();

    // 0 when at least one byte was written, 1 when nothing was.
    int Write(const unsigned char* data, uint64_t length);
    // Copies at most length bytes of what the reader has pending, oldest
    // first; *got (if given) receives the number copied, *lost (if given) the
    // number of bytes overwritten before the reader came to them, which lie
    // just before the copied ones. 0 when at least one byte was read, 1 when
    // nothing was (null dest, length 0, bad reader or nothing pending).
    int Read(int reader, unsigned char* dest, uint64_t length, uint64_t* got = nullptr,
             uint64_t* lost = nullptr);
    // Written count minus the reader's read count (may exceed the size when
    // the reader was lapped; a read then delivers at most the size).
    uint64_t GetPending(int reader) const;

    uint64_t GetSize() const { return Size; }

private:
    std::unique_ptr<unsigned char[]> Buffer;
    uint64_t Size = 0;
    clRing<uint64_t> Writer;
    clRing<uint64_t> Readers[kReaders];
    mutable std::mutex WriteLock;
    uint64_t Written = 0;
    uint64_t ReadCount[kReaders] = {0, 0};
};
