// The line settings, modem lines and end of a send, as pure mappings or on a
// socket pair: a pseudo-terminal keeps 8 data bits without parity, has no
// modem lines and never queues output, so it can show none of them.
#include <asm/termbits.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <thread>

#include "app/ports/output_drain.h"
#include "app/ports/serial_device.h"
#include "parvex.h"

namespace {

TEST(SerialDevice, RecordBecomesRawLineSettings) {
    struct Case {
        ParvexDeviceControl control;
        tcflag_t cflagSet;    // in c_cflag besides CLOCAL, CREAD and BOTHER
        tcflag_t iflagSet;    // of IXON, IXOFF
    } cases[] = {
        {{9600, 8, PARVEX_PARITY_NONE, PARVEX_STOPBITS_ONE, 0, 0, 0, PARVEX_RTS_CONTROL_DISABLE, 1}, CS8, 0},
        {{115200, 7, PARVEX_PARITY_ODD, PARVEX_STOPBITS_TWO, 0, 1, 1, 1, 1}, CS7 | PARENB | PARODD | CSTOPB, IXON | IXOFF},
        {{250000, 5, PARVEX_PARITY_EVEN, PARVEX_STOPBITS_ONE, 1, 0, 0, PARVEX_RTS_CONTROL_HANDSHAKE, 1},
         CS5 | PARENB | CRTSCTS, 0},
        {{300, 6, PARVEX_PARITY_NONE, PARVEX_STOPBITS_ONE, 0, 1, 0, 0, 1}, CS6, IXON},
    };
    constexpr tcflag_t kChecked = CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control.BaudRate);
        termios2 t{};
        // A cooked terminal with settings of its own that must all go.
        t.c_cflag = CS8 | PARENB | CSTOPB | CRTSCTS | B9600;
        t.c_iflag = ICRNL | IXON | IXOFF | ISTRIP;
        t.c_oflag = OPOST;
        t.c_lflag = ECHO | ICANON | ISIG;
        t.c_cc[VMIN] = 1;
        ASSERT_TRUE(serialdev::ToLineSettings(c.control, t));
        EXPECT_EQ(t.c_cflag & kChecked, c.cflagSet);
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
        EXPECT_EQ(t.c_cflag & CBAUD, static_cast<tcflag_t>(BOTHER));
        EXPECT_EQ(t.c_ispeed, c.control.BaudRate);
        EXPECT_EQ(t.c_ospeed, c.control.BaudRate);
        EXPECT_EQ(t.c_iflag, c.iflagSet);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG), 0u);
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
    }
    for (const ParvexDeviceControl& refused :
         {ParvexDeviceControl{0, 8, 0, 0, 0, 0, 0, 1, 1}, ParvexDeviceControl{0x80000000u, 8, 0, 0, 0, 0, 0, 1, 1},
          ParvexDeviceControl{9600, 4, 0, 0, 0, 0, 0, 1, 1}, ParvexDeviceControl{9600, 9, 0, 0, 0, 0, 0, 1, 1},
          ParvexDeviceControl{9600, 8, 3, 0, 0, 0, 0, 1, 1},
          ParvexDeviceControl{9600, 8, 0, PARVEX_STOPBITS_ONE_AND_HALF, 0, 0, 0, 1, 1}}) {
        termios2 t{};
        EXPECT_FALSE(serialdev::ToLineSettings(refused, t)) << refused.BaudRate << " " << int(refused.ByteSize);
    }
}

TEST(SerialDevice, RtsAndDtrControlsBecomeModemLines) {
    struct Case {
        uint8_t rts, dtr;
        int raise, lower;
    } cases[] = {
        {PARVEX_RTS_CONTROL_DISABLE, PARVEX_DTR_CONTROL_ENABLE, TIOCM_DTR, TIOCM_RTS},  // no flow control
        {PARVEX_RTS_CONTROL_ENABLE, PARVEX_DTR_CONTROL_ENABLE, TIOCM_RTS | TIOCM_DTR, 0},
        {PARVEX_RTS_CONTROL_HANDSHAKE, PARVEX_DTR_CONTROL_DISABLE, 0, TIOCM_DTR},  // RTS is the line's
        {PARVEX_RTS_CONTROL_DISABLE, PARVEX_DTR_CONTROL_DISABLE, 0, TIOCM_RTS | TIOCM_DTR},
    };
    for (const Case& c : cases) {
        ParvexDeviceControl control{9600, 8, 0, 0, 0, 0, 0, c.rts, c.dtr};
        const serialdev::ModemLines lines = serialdev::ModemLinesOf(control);
        EXPECT_EQ(lines.raise, c.raise) << int(c.rts) << int(c.dtr);
        EXPECT_EQ(lines.lower, c.lower) << int(c.rts) << int(c.dtr);
    }
}

TEST(SerialDevice, PollTimeoutStaysWithinPollsRange) {
    using std::chrono::milliseconds;
    const serialdev::Clock::time_point now = serialdev::Clock::now();
    struct Case {
        int64_t leftMs;
        int expected;
    } cases[] = {
        {-5, 0}, {0, 0}, {1500, 1500}, {INT_MAX, INT_MAX},
        {int64_t{1} << 31, INT_MAX},                // a send time-out of 2^31 ms
        {(int64_t{1} << 32) + 7, INT_MAX},          // never wraps to a short wait
        {0xFFFFFFFFll, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serialdev::PollTimeout(now + milliseconds(c.leftMs), now), c.expected) << c.leftMs;
}

// A socket's queued-bytes request is the terminal's (SIOCOUTQ is TIOCOUTQ):
// a unix socket counts its queue in buffer space, not 0 until the other end
// has read every byte.
class OutputDrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_), 0);
        peer_ = fds_[1];
        ASSERT_EQ(::write(fds_[0], "GA1\r", 4), 4);
        ASSERT_GT(serialdev::OutputPending(fds_[0]), 0);
        dropped_ = 0;
    }
    void TearDown() override {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    // The socket stands for the line: dropping its queue reads the peer empty.
    static bool DropByReading(int) {
        char buffer[64];
        dropped_ += static_cast<int>(::read(peer_, buffer, sizeof buffer));
        return true;
    }
    const serialdev::OutputQueue queue_{serialdev::OutputPending, DropByReading};
    int fds_[2] = {-1, -1};
    static inline int peer_ = -1;
    static inline int dropped_ = 0;
};

TEST_F(OutputDrainTest, DrainedQueueIsSent) {
    std::thread line([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        char buffer[8];
        EXPECT_EQ(::read(fds_[1], buffer, sizeof buffer), 4);
    });
    EXPECT_EQ(serialdev::DrainOutput(fds_[0], -1, serialdev::Clock::now() + std::chrono::seconds(10), queue_), 0);
    line.join();
    EXPECT_EQ(dropped_, 0);
}

TEST_F(OutputDrainTest, QueueHeldPastTheTimeOutIsDroppedWith5) {
    const auto start = serialdev::Clock::now();
    EXPECT_EQ(serialdev::DrainOutput(fds_[0], -1, start + std::chrono::milliseconds(100), queue_), 5);
    EXPECT_GE(serialdev::Clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(dropped_, 4);
    EXPECT_EQ(serialdev::OutputPending(fds_[0]), 0);
}

TEST_F(OutputDrainTest, StopEndsTheWaitWith1) {
    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::write(stop[1], "x", 1), 1);
    EXPECT_EQ(serialdev::DrainOutput(fds_[0], stop[0], serialdev::Clock::now() + std::chrono::seconds(10), queue_), 1);
    EXPECT_EQ(dropped_, 0);
    ::close(stop[0]);
    ::close(stop[1]);
}

}  // namespace
