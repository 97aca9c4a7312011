/*
 * Drives a real clPortComm against a simulated camera on a pseudo-terminal and checks result
 * codes, bytes, line settings and log lines. Received plays the host: the port's receive thread
 * adds chunks to it under its lock and sets its event, on which the test thread waits. A test
 * writes the ini before InitAndConnect, which loads it. The later tests cover the hard endings:
 * sends held by flow control, a hang-up, a process that exits while connected and a callback that
 * outlasts the disconnect.
 */
#include "app/ports/port_comm.h"

#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "app/ports/cam_ctrl.h"
#include "app/ports/serial_device.h"
#include "app/ports/simple_log.h"
#include "platform/event.h"
#include "platform/files.h"
#include "tests/fixtures/camsim/simulator.h"
#include "tests/support/as_user.h"

namespace {

// Everything the port delivered, with the buffer offsets of its chunks.
struct Received {
    std::mutex lock;
    std::string bytes;
    std::vector<std::pair<size_t, size_t>> chunks;  // offset in the buffer, length
    const unsigned char* buffer = nullptr;
    platform::ManualResetEvent arrived;
    size_t waitFor = 0;

    // Runs on the port's receive thread. data points into the port's receive buffer, so its
    // distance from buffer is the chunk's offset; buffer has to be set before the port connects.
    static void Callback(const unsigned char* data, unsigned int length, void* user) {
        auto* self = static_cast<Received*>(user);
        std::lock_guard guard(self->lock);
        self->bytes.append(reinterpret_cast<const char*>(data), length);
        self->chunks.emplace_back(static_cast<size_t>(data - self->buffer), length);
        if (self->bytes.size() >= self->waitFor) self->arrived.Set();
    }
    // n is the total since the start, not a further count: after 1000 bytes, waiting for the next
    // 1000 means WaitFor(2000). The goal is set and the event reset under one lock, so a chunk
    // that arrives right after can't be missed. The wait itself runs without the lock, which the
    // callback needs; false after 10 s.
    bool WaitFor(size_t n) {
        {
            std::lock_guard guard(lock);
            waitFor = n;
            if (bytes.size() >= n) return true;
            arrived.Reset();
        }
        return arrived.WaitFor(10000);
    }
    std::string Bytes() {
        std::lock_guard guard(lock);
        return bytes;
    }
};

class PortCommTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder and the device are reachable by the ordinary user of
        // LUMORA_RUN_AS_USER().
        dir_ = testsupport::UserFolder("port_comm_");
        ASSERT_FALSE(dir_.empty());
        ctrl_.IniPath = (dir_ / "test.ini").string();
        log_ = std::make_unique<clSimpleLog>((dir_ / "log.txt").string());
        ctrl_.Log = log_.get();
        ASSERT_TRUE(sim_.Open());
        testsupport::GiveToUser(sim_.DevicePath());
        port_.Reset();
        port_.Owner = &ctrl_;
        port_.InterfaceSection = "COM port(Build In)";
        port_.Info.PortName = "pts";
        port_.Info.FilePath = sim_.DevicePath();
        port_.SetRecvCallback(Received::Callback, &received_);
    }
    void TearDown() override {
        // Disconnect comes before Term: a receive thread still running would read into the buffer
        // that Term frees.
        port_.Disconnect();
        port_.Term();
        sim_.Close();
        std::filesystem::remove_all(dir_);
    }
    void WriteIni(const std::string& text) { std::ofstream(ctrl_.IniPath, std::ios::binary) << text; }
    int InitAndConnect() {
        port_.Init();
        // Taken between Init, which allocates the buffer, and Connect, which starts the thread
        // that calls back.
        received_.buffer = port_.RecvBuffer.data();
        return port_.Connect();
    }
    std::string LogText() {
        std::string bytes;
        platform::ReadWholeFile(log_->Path, bytes);
        return bytes;
    }
    int Send(const std::string& bytes) {
        return port_.SendData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }

    std::filesystem::path dir_;
    clCamCtrl ctrl_;
    std::unique_ptr<clSimpleLog> log_;
    camsim::Simulator sim_;
    clPortComm port_;
    Received received_;
};

TEST_F(PortCommTest, BytesPassUnchangedBothWays) {
    sim_.Camera().Define("GA", 2, 0, {5});
    ASSERT_EQ(InitAndConnect(), 0);
    EXPECT_EQ(port_.IsConnected(), 1);
    EXPECT_EQ(port_.Connect(), 1);  // already connected
    ASSERT_EQ(Send("GA7\r"), 0);
    ASSERT_TRUE(sim_.WaitForCommands(1, 10000));
    EXPECT_EQ(sim_.Received()[0].line, "GA7");
    ASSERT_TRUE(received_.WaitFor(1));
    ASSERT_TRUE(received_.WaitFor(received_.Bytes().size()));
    const std::string reply = received_.Bytes();
    EXPECT_NE(reply.find("GA7\r\n"), std::string::npos) << reply;  // CR LF arrive as sent
    EXPECT_EQ(reply.back(), '\x04');
    EXPECT_EQ(port_.RecvTotal, reply.size());
}

TEST_F(PortCommTest, ConnectPurgesEarlierBytes) {
    ASSERT_TRUE(sim_.SendUnsolicited("stale bytes"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(InitAndConnect(), 0);
    ASSERT_TRUE(sim_.SendUnsolicited("fresh"));
    ASSERT_TRUE(received_.WaitFor(5));
    EXPECT_EQ(received_.Bytes(), "fresh");
}

TEST_F(PortCommTest, ParameterRecordsBecomeLineSettings) {
    struct Case {
        const char* section;
        uint32_t rate;
        int stop, outX, cts;
    } cases[] = {
        {"", 9600, 0, 0, 0},
        {"Bits per Second=115200\r\nData bits=7\r\nParity=Odd\r\nStop bits=2\r\nFlow control=Xon/Xoff\r\n", 115200, 2, 1, 0},
        {"Bits per Second=250000\r\nData bits=5\r\nParity=Even\r\nFlow control=RTS/CTS\r\n", 250000, 0, 1, 1},  // Xon/Xoff of the device's earlier setting stays
    };
    // The order matters, because Connect reads the device's settings before it lays the ini values
    // over them: the third case starts from the line as the second left it.
    for (const Case& c : cases) {
        WriteIni(std::string("[pts]\r\n") + c.section);
        ASSERT_EQ(InitAndConnect(), 0) << c.section;
        ParvexDeviceControl now{};
        ASSERT_TRUE(serialdev::ReadControl(port_.ComFile, now));
        EXPECT_EQ(now.BaudRate, c.rate);
        // A pseudo-terminal keeps 8 bits without parity whatever it is told,
        // so only the other settings can be read back here (the whole
        // mapping: serial_device_test).
        EXPECT_EQ(now.ByteSize, 8);
        EXPECT_EQ(now.Parity, 0);
        EXPECT_EQ(now.StopBits, c.stop);
        EXPECT_EQ(now.OutX, c.outX);
        EXPECT_EQ(now.OutxCtsFlow, c.cts);
        EXPECT_EQ(port_.GetBaudRate(), static_cast<int>(c.rate));
        port_.Disconnect();
        port_.Term();
    }
}

TEST_F(PortCommTest, SettingsTheLineCantTakeFailWith10) {
    for (const char* section : {"Bits per Second=0\r\n", "Bits per Second=-1\r\n", "Data bits=4\r\n",
                                "Data bits=9\r\n", "Stop bits=1.5\r\n"}) {
        WriteIni(std::string("[pts]\r\n") + section);
        EXPECT_EQ(InitAndConnect(), 10) << section;
        EXPECT_EQ(port_.IsConnected(), 1);  // open until the host disconnects
        port_.Disconnect();
        EXPECT_EQ(port_.ComFile, -1);
        port_.Term();
    }
    EXPECT_NE(LogText().find("SetCommState Fail\r\n"), std::string::npos);
}

TEST_F(PortCommTest, OpenFailuresGive8) {
    port_.Info.FilePath = (dir_ / "no_such_device").string();
    EXPECT_EQ(InitAndConnect(), 8);
    EXPECT_EQ(port_.IsConnected(), 0);
    port_.Info.FilePath = "";
    EXPECT_EQ(port_.Connect(), 8);
    EXPECT_NE(LogText().find(" Open COM port Fail\r\n"), std::string::npos);

    port_.Info.FilePath = sim_.DevicePath();
    ASSERT_EQ(port_.Connect(), 0);
    clPortComm second;
    second.Reset();
    second.Info.FilePath = sim_.DevicePath();
    second.Init();
    EXPECT_EQ(second.Connect(), 8);  // the device is held exclusively
    second.Term();
}

TEST_F(PortCommTest, DtrOnAPseudoTerminalGives14AndStaysOpen) {
    WriteIni("[COM port(Build In)]\r\nDTR Control=1\r\n");
    // DTR is raised last, after the receive thread has started, so a 14 leaves a working
    // connection that Disconnect still has to take down.
    EXPECT_EQ(InitAndConnect(), 14);
    EXPECT_NE(LogText().find(" Set DTR  Fail\r\n"), std::string::npos);
    EXPECT_EQ(port_.IsConnected(), 1);
    EXPECT_GE(port_.ComFile, 0);
    port_.Disconnect();
    EXPECT_EQ(port_.IsConnected(), 0);
}

TEST_F(PortCommTest, ChunksNeverPassTheEndOfTheBuffer) {
    ASSERT_EQ(InitAndConnect(), 0);
    std::string sent;
    // The first three blocks fill 3000 of the buffer's 3072 bytes, so the fourth has to be split
    // after 72 bytes and go on from the start.
    for (int i = 0; i < 4; ++i) {
        const std::string block(1000, static_cast<char>('a' + i));
        sent += block;
        ASSERT_TRUE(sim_.SendUnsolicited(block));
        ASSERT_TRUE(received_.WaitFor(sent.size()));
    }
    EXPECT_EQ(received_.Bytes(), sent);
    std::lock_guard guard(received_.lock);
    bool wrapped = false;
    for (const auto& [offset, length] : received_.chunks) {
        EXPECT_LE(offset + length, 3072u);
        wrapped = wrapped || offset + length == 3072u;
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(PortCommTest, SendHeldByXoffTimesOutWith5) {
    WriteIni("[pts]\r\nFlow control=Xon/Xoff\r\n");
    ASSERT_EQ(InitAndConnect(), 0);
    ASSERT_TRUE(sim_.SendUnsolicited("\x13"));  // XOFF
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The 300 ms cover the whole send, waiting for room and draining alike, so whichever of the
    // two the XOFF holds up ends with 5 at the same deadline.
    port_.SetTimeout(300);
    EXPECT_EQ(Send("GA1\r"), 5);
    ASSERT_TRUE(sim_.SendUnsolicited("\x11"));  // XON: the dropped bytes never arrive
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(sim_.Received().empty());
}

TEST_F(PortCommTest, DisconnectEndsASendHeldByXoff) {
    WriteIni("[pts]\r\nFlow control=Xon/Xoff\r\n");
    ASSERT_EQ(InitAndConnect(), 0);
    ASSERT_TRUE(sim_.SendUnsolicited("\x13"));  // XOFF
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    port_.SetTimeout(600000);
    int result = -1;
    std::thread sender([&] { result = Send("GA1\r"); });
    // Gives the sender time to get into SendData and wait there. A send that began after the
    // disconnect would find ComFile at -1 and return 1, which would prove nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    port_.Disconnect();  // returns only once the send has let go of the device
    sender.join();
    EXPECT_NE(result, 0);
    EXPECT_NE(result, 5);
    EXPECT_EQ(port_.ComFile, -1);
}

TEST_F(PortCommTest, HangUpStopsReadingWithoutSpinning) {
    ASSERT_EQ(InitAndConnect(), 0);
    // poll keeps reporting a hung-up device as ready, so the receive thread has to take it out of
    // its set and wait for the stop alone.
    sim_.HangUp();
    timespec before{}, after{};
    // Counts the CPU time of the whole process, to which sleeping threads add nothing: a thread
    // looping on the hang-up would use close to the full 500 ms, well above the limit of 250.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    const double cpuMs = (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;
    EXPECT_LT(cpuMs, 250.0) << "the receive thread spins after the hang-up";
    const std::string log = LogText();
    EXPECT_NE(log.find(" COM port hung up\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("hung up"), log.rfind("hung up"));  // once
    EXPECT_NE(Send("GA1\r"), 0);  // the write error is reported
    port_.Disconnect();
    EXPECT_EQ(port_.IsConnected(), 0);
}

TEST_F(PortCommTest, UserConnectsAgainAfterDisconnect) {
    // A privileged process may open a terminal in spite of its exclusive mark, so only an ordinary
    // user's second open shows that Disconnect has taken the mark off.
    LUMORA_RUN_AS_USER();
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(InitAndConnect(), 0) << round;
        ASSERT_EQ(Send("GA1\r"), 0);
        port_.Disconnect();
        port_.Term();
    }
    clPortComm other;
    other.Reset();
    other.Info.FilePath = sim_.DevicePath();
    other.Init();
    EXPECT_EQ(other.Connect(), 0);  // another port object too
    other.Disconnect();
}

TEST_F(PortCommTest, DeviceThatIsNoTerminalGives9) {
    // A plain file can be opened and locked, and the ENOTTY of its TIOCEXCL is let pass. The first
    // step that insists on a terminal is ReadControl, hence 9 and not 8.
    port_.Info.FilePath = (dir_ / "plain_file").string();
    std::ofstream(port_.Info.FilePath) << "x";
    EXPECT_EQ(InitAndConnect(), 9);
    EXPECT_NE(LogText().find(" GetCommState Fail\r\n"), std::string::npos);
    EXPECT_EQ(port_.IsConnected(), 1);
    port_.Disconnect();
    EXPECT_EQ(port_.IsConnected(), 0);
}

// The program ends while the port is connected: the port's end stops its
// receive thread instead of waiting for it for ever.
TEST_F(PortCommTest, PortThatGoesWhileConnectedLetsTheProcessEnd) {
    // With this style the child starts the test program again and runs this test up to the
    // statement, instead of forking a process in which the other threads are gone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The inner block ends the port's life before exit is called, so its destructor has to stop
    // the thread. Exit code 3 would mean that the connection never came about, and a hang ends by
    // the alarm signal, which is no exit with 0 either.
    EXPECT_EXIT(
        {
            ::alarm(10);  // a process that hangs ends by the signal
            {
                clPortComm port;
                port.Reset();
                port.Info.FilePath = sim_.DevicePath();
                port.Init();
                if (port.Connect() != 0) std::exit(3);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The host's callback does not return within the join bound: the thread is
// left with what it uses and closes the device once the callback returns.
TEST_F(PortCommTest, ThreadThatOutlivesTheDisconnectFreesTheDeviceWhenItEnds) {
    // inCallback tells the test that the receive thread is held, release lets it go on, and
    // returned says that it has finished with host. All of them live on this stack, so the test
    // has to see returned before it ends.
    platform::ManualResetEvent inCallback, release, returned;
    struct Host {
        platform::ManualResetEvent* inCallback;
        platform::ManualResetEvent* release;
        platform::ManualResetEvent* returned;
        std::string bytes;
    } host{&inCallback, &release, &returned, {}};
    port_.SetRecvCallback(
        [](const unsigned char* data, unsigned int length, void* user) {
            auto* h = static_cast<Host*>(user);
            h->inCallback->Set();
            h->release->Wait();
            h->bytes.append(reinterpret_cast<const char*>(data), length);
            h->returned->Set();
        },
        &host);
    ASSERT_EQ(InitAndConnect(), 0);
    ASSERT_TRUE(sim_.SendUnsolicited("held"));
    ASSERT_TRUE(inCallback.WaitFor(10000));
    port_.Disconnect();
    EXPECT_EQ(port_.IsConnected(), 0);
    EXPECT_NE(LogText().find("Receive thread did not end"), std::string::npos);
    // Term runs while the callback still holds a pointer into the receive buffer; the bytes
    // compared further down show that this memory kept its contents.
    port_.Term();

    release.Set();  // the callback returns and reads the bytes it was given
    port_.SetRecvCallback(Received::Callback, &received_);
    int result = 8;
    // The old thread closes the device in its own time, so the open may fail with 8 for a while:
    // up to 100 tries, 20 ms apart, give it about two seconds.
    for (int i = 0; i < 100 && result == 8; ++i) {
        port_.Term();
        result = InitAndConnect();
        if (result == 8) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(result, 0);
    // The device coming free orders nothing for the race checks: the
    // callback's own event does.
    ASSERT_TRUE(returned.WaitFor(10000));
    EXPECT_EQ(host.bytes, "held");
    ASSERT_TRUE(sim_.SendUnsolicited("next"));
    ASSERT_TRUE(received_.WaitFor(4));
    EXPECT_EQ(received_.Bytes(), "next");
}

}  // namespace
