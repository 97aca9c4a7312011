#include "app/engine/ring_buffer.h"

#include <algorithm>
#include <cstring>

void clRingBuffer::Allocate(uint64_t size) {
    std::lock_guard guard(WriteLock);
    Buffer.reset(size ? new unsigned char[size] : nullptr);
    Size = Buffer ? size : 0;
    Writer.Capacity = Size;
    Writer.Position = 0;
    for (auto& r : Readers) {
        r.Capacity = Size;
        r.Position = 0;
    }
    Written = 0;
    ReadCount[0] = ReadCount[1] = 0;
}

void clRingBuffer::Free() { Allocate(0); }

int clRingBuffer::Write(const unsigned char* data, uint64_t length) {
    std::lock_guard guard(WriteLock);
    if (!data || length == 0 || Size == 0) return 1;
    // Only the last Size bytes of a long write can stay in the ring.
    if (length > Size) {
        const uint64_t skipped = length - Size;
        Writer.Position = (Writer.Position + skipped) % Size;
        Written += skipped;
        data += skipped;
        length = Size;
    }
    while (length > 0) {
        const uint64_t n = std::min(length, Size - Writer.Position);
        std::memcpy(Buffer.get() + Writer.Position, data, n);
        Writer.Position = (Writer.Position + n) % Size;
        Written += n;
        data += n;
        length -= n;
    }
    return 0;
}

int clRingBuffer::Read(int reader, unsigned char* dest, uint64_t length, uint64_t* got,
                       uint64_t* lost) {
    if (got) *got = 0;
    if (lost) *lost = 0;
    if (!dest || length == 0 || reader < 0 || reader >= kReaders) return 1;
    // The copy runs under the write lock: a writer that laps this reader
    // must not overwrite bytes while they are copied.
    std::lock_guard guard(WriteLock);
    clRing<uint64_t>& r = Readers[reader];
    uint64_t pending = Written - ReadCount[reader];
    if (pending > Size) {
        // Lapped: the oldest byte still held sits where the writer goes next.
        if (lost) *lost = pending - Size;
        ReadCount[reader] = Written - Size;
        r.Position = Writer.Position;
        pending = Size;
    }
    length = std::min(length, pending);
    const uint64_t total = length;
    while (length > 0) {
        const uint64_t n = std::min(length, Size - r.Position);
        std::memcpy(dest, Buffer.get() + r.Position, n);
        r.Position = (r.Position + n) % Size;
        ReadCount[reader] += n;
        dest += n;
        length -= n;
    }
    if (got) *got = total;
    return total > 0 ? 0 : 1;
}

uint64_t clRingBuffer::GetPending(int reader) const {
    if (reader < 0 || reader >= kReaders) return 0;
    std::lock_guard guard(WriteLock);
    return Written - ReadCount[reader];
}
