#include "app/engine/ring_buffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

std::vector<unsigned char> Sequence(size_t n, unsigned start = 0) {
    std::vector<unsigned char> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>(start + i);
    return v;
}

// Everything the reader has pending; *lost (if given) gets what it missed.
std::vector<unsigned char> ReadAll(clRingBuffer& ring, int reader, uint64_t* lost = nullptr) {
    std::vector<unsigned char> out(ring.GetPending(reader) + 1);
    uint64_t got = 0;
    ring.Read(reader, out.data(), out.size(), &got, lost);
    out.resize(got);
    return out;
}

TEST(RingBuffer, RefusesEmptyArguments) {
    clRingBuffer ring;
    ring.Allocate(16);
    unsigned char b[4] = {1, 2, 3, 4};
    EXPECT_EQ(ring.Write(nullptr, 4), 1);
    EXPECT_EQ(ring.Write(b, 0), 1);
    EXPECT_EQ(ring.GetPending(0), 0u);
    ASSERT_EQ(ring.Write(b, 4), 0);
    EXPECT_EQ(ring.Read(0, nullptr, 4), 1);
    EXPECT_EQ(ring.Read(0, b, 0), 1);
    EXPECT_EQ(ring.Read(2, b, 4), 1);
    EXPECT_EQ(ring.Read(-1, b, 4), 1);
    EXPECT_EQ(ring.GetPending(0), 4u);
    // Not set up: nothing goes in.
    clRingBuffer empty;
    EXPECT_EQ(empty.Write(b, 4), 1);
    EXPECT_EQ(empty.Read(0, b, 4), 1);
}

// Writes in the given pieces, then reader 0 must get exactly the bytes that
// the ring still holds, in order, and never one twice, and learn how many
// came before them that it missed.
struct WriteCase {
    const char* name;
    std::vector<size_t> pieces;
    uint64_t expectPending;
    size_t expectFirst;  // index into the written sequence of the first byte read; also the bytes lost
};

TEST(RingBuffer, ReaderGetsTheHeldBytesInOrder) {
    const std::vector<WriteCase> cases = {
        {"less than the size", {10}, 10, 0},
        {"exactly the size", {16}, 16, 0},
        {"ends exactly at the end then one more", {16, 1}, 17, 1},
        {"one past the size", {17}, 17, 1},
        {"lapped several times", {7, 9, 30}, 46, 30},
        {"one write longer than twice the size", {40}, 40, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clRingBuffer ring;
        ring.Allocate(16);
        size_t total = 0;
        for (size_t p : c.pieces) total += p;
        const auto data = Sequence(total);
        size_t at = 0;
        for (size_t p : c.pieces) {
            ASSERT_EQ(ring.Write(data.data() + at, p), 0);
            at += p;
        }
        EXPECT_EQ(ring.GetPending(0), c.expectPending);
        uint64_t lost = 99;
        const auto got = ReadAll(ring, 0, &lost);
        EXPECT_EQ(got, std::vector<unsigned char>(data.begin() + c.expectFirst, data.end()));
        EXPECT_EQ(lost, c.expectFirst);
        EXPECT_EQ(ring.GetPending(0), 0u);
        // The next byte follows in step, with nothing lost.
        unsigned char next = 0xEE;
        ring.Write(&next, 1);
        EXPECT_EQ(ReadAll(ring, 0, &lost), std::vector<unsigned char>{0xEE});
        EXPECT_EQ(lost, 0u);
    }
}

TEST(RingBuffer, WriterWrapsToTheStart) {
    clRingBuffer ring;
    ring.Allocate(8);
    const auto first = Sequence(8);
    ring.Write(first.data(), 8);
    EXPECT_EQ(ReadAll(ring, 0), first);
    const auto second = Sequence(3, 100);
    ring.Write(second.data(), 3);
    EXPECT_EQ(ReadAll(ring, 0), second);
}

TEST(RingBuffer, ReadersAreIndependent) {
    clRingBuffer ring;
    ring.Allocate(16);
    const auto data = Sequence(12);
    ring.Write(data.data(), 12);
    unsigned char part[5];
    ASSERT_EQ(ring.Read(0, part, 5), 0);
    EXPECT_EQ(ring.GetPending(0), 7u);
    EXPECT_EQ(ring.GetPending(1), 12u);
    EXPECT_EQ(ReadAll(ring, 1), data);
    EXPECT_EQ(ring.GetPending(0), 7u);
}

TEST(RingBuffer, AllocateStartsAfresh) {
    clRingBuffer ring;
    ring.Allocate(16);
    const auto data = Sequence(20);
    ring.Write(data.data(), 20);
    ring.Allocate(32);
    EXPECT_EQ(ring.GetSize(), 32u);
    EXPECT_EQ(ring.GetPending(0), 0u);
    ring.Free();
    EXPECT_EQ(ring.GetSize(), 0u);
    EXPECT_EQ(ring.Write(data.data(), 1), 1);
}

// A writer that keeps lapping a slow reader with 8-byte records holding a
// counter: every record the reader gets is never repeated nor torn, and
// follows the one before after exactly the records it was told it lost.
TEST(RingBuffer, LappedReaderNeverGoesBackwards) {
    clRingBuffer ring;
    ring.Allocate(64);
    constexpr uint64_t kRecords = 100000;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (uint64_t i = 1; i <= kRecords; ++i) {
            unsigned char rec[8];
            std::memcpy(rec, &i, 8);
            ring.Write(rec, 8);
        }
        done = true;
    });
    uint64_t last = 0;
    uint64_t records = 0;
    uint64_t lostRecords = 0;
    bool accounted = true;
    unsigned char buf[64];
    for (;;) {
        const bool finished = done.load();
        uint64_t got = 0, lost = 0;
        if (ring.Read(0, buf, sizeof buf, &got, &lost) == 0) {
            ASSERT_EQ(got % 8, 0u);
            ASSERT_EQ(lost % 8, 0u);
            last += lost / 8;
            lostRecords += lost / 8;
            for (uint64_t at = 0; at < got; at += 8) {
                uint64_t v;
                std::memcpy(&v, buf + at, 8);
                if (v != last + 1) accounted = false;
                last = v;
                ++records;
            }
        } else if (finished) {
            break;
        }
    }
    writer.join();
    EXPECT_TRUE(accounted);
    EXPECT_EQ(last, kRecords);
    EXPECT_EQ(records + lostRecords, kRecords);
}

}  // namespace
