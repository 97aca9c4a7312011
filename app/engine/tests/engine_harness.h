#pragma once
// Test doubles around the command engine: a poster whose messages the test
// thread handles as the window thread would, an engine that records its
// window hooks, and a port whose receive side the test drives.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/engine/command_engine.h"
#include "app/ports/simple_log.h"

namespace enginetest {

constexpr auto kWait = std::chrono::seconds(20);

// Waits for the engine's threads to make done() hold, where no message
// marks the moment; false after kWait.
inline bool WaitUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Queues posted messages; the test thread handles them with Pump.
class QueuePoster : public IUiPoster {
public:
    bool Post(EngineMessage message, intptr_t lParam) override {
        std::unique_lock guard(lock_);
        if (refused_.count(message)) {
            ++refusals_;
            cv_.notify_all();
            return false;
        }
        if (blocked_ && message == blockedMessage_) {
            ++held_;
            cv_.notify_all();
            gate_cv_.wait(guard, [&] { return !blocked_; });
            --held_;
        }
        queue_.push_back({message, lParam});
        order_.push_back(message);
        cv_.notify_all();
        return true;
    }
    // Posts of this message wait until Release.
    void Block(EngineMessage message) {
        std::lock_guard guard(lock_);
        blocked_ = true;
        blockedMessage_ = message;
    }
    // true once a post waits for Release.
    bool WaitHeld() {
        std::unique_lock guard(lock_);
        return cv_.wait_for(guard, kWait, [&] { return held_ > 0; });
    }
    void Release() {
        std::lock_guard guard(lock_);
        blocked_ = false;
        gate_cv_.notify_all();
    }
    // Posts of this message fail (as on a full queue) until Accept; the
    // refusals are counted from here.
    void Refuse(EngineMessage message) {
        std::lock_guard guard(lock_);
        refused_.insert(message);
        refusals_ = 0;
    }
    void Accept() {
        std::lock_guard guard(lock_);
        refused_.clear();
    }
    // true once n posts have been refused since the last Refuse.
    bool WaitRefusals(int n) {
        std::unique_lock guard(lock_);
        return cv_.wait_for(guard, kWait, [&] { return refusals_ >= n; });
    }
    bool Next(std::pair<EngineMessage, intptr_t>& out, std::chrono::milliseconds wait) {
        std::unique_lock guard(lock_);
        if (!cv_.wait_for(guard, wait, [&] { return !queue_.empty(); })) return false;
        out = queue_.front();
        queue_.pop_front();
        return true;
    }
    std::vector<EngineMessage> Order() {
        std::lock_guard guard(lock_);
        return order_;
    }

private:
    std::mutex lock_;
    std::condition_variable cv_, gate_cv_;
    std::deque<std::pair<EngineMessage, intptr_t>> queue_;
    std::vector<EngineMessage> order_;
    bool blocked_ = false;
    int held_ = 0;
    EngineMessage blockedMessage_{};
    std::set<EngineMessage> refused_;
    int refusals_ = 0;
};

// Keeps the lines written to the log.
class RecordingLog : public clSimpleLog {
public:
    RecordingLog() : clSimpleLog("") {}
    void Write(std::string_view text) override {
        std::lock_guard guard(lock_);
        lines_.emplace_back(text);
    }
    std::vector<std::string> Lines() {
        std::lock_guard guard(lock_);
        return lines_;
    }

private:
    std::mutex lock_;
    std::vector<std::string> lines_;
};

class TestEngine : public clCommandEngine {
public:
    explicit TestEngine(QueuePoster& poster, uint64_t recvRingSize = kRecvRingSize,
                        uint64_t consoleRingSize = kConsoleRingSize)
        : clCommandEngine(recvRingSize, consoleRingSize) {
        Poster = &poster;
    }
    ~TestEngine() override { Disconnect(); }

    // Handles posted messages until done() holds (checked after each one);
    // false when no message came for the whole wait.
    bool PumpUntil(QueuePoster& poster, const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + kWait;
        while (!done()) {
            std::pair<EngineMessage, intptr_t> m;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !poster.Next(m, left)) return false;
            Dispatch(m.first, m.second);
        }
        return true;
    }
    void Dispatch(EngineMessage message, intptr_t lParam) {
        switch (message) {
            case EngineMessage::UpdateControls: ++updates; break;
            case EngineMessage::ConsoleOutput: OnConsoleOutput(); break;
            case EngineMessage::ResponseLines: OnResponseLines(); break;
            case EngineMessage::CommandDone: OnCommandDone(); ++commandsDone; break;
            case EngineMessage::TextLoadDone:
                OnTextLoadDone(lParam);
                textLoadResults.push_back(TextLoadDoneResult(lParam));
                break;
        }
    }
    // Sends as a page does and handles messages until the command is done.
    bool RunReported(const std::u16string& text) {
        const int before = commandsDone;
        if (SendReportedCommand(text) != 0) return false;
        return PumpUntil(*static_cast<QueuePoster*>(Poster), [&] { return commandsDone > before; });
    }
    clEngineConnection* Events() { return const_cast<clEngineConnection*>(Connection()); }
    bool WaitCommandDone() {
        return platform::WaitAny({&Events()->CommandDoneEvent}, 20000) == 0;
    }
    // Handles what is queued now, without waiting for more.
    void Drain(QueuePoster& poster) {
        std::pair<EngineMessage, intptr_t> m;
        while (poster.Next(m, std::chrono::milliseconds(0))) Dispatch(m.first, m.second);
    }

    std::u16string console;
    std::vector<std::u16string> consolePieces;  // one per append
    std::vector<std::u16string> cameraLines;
    std::vector<std::pair<int, int>> boxes;  // text, caption
    int updates = 0;
    int commandsDone = 0;
    std::vector<int> textLoadResults;
    // Runs once, as the console takes its next piece: what comes in while
    // the window shows text.
    std::function<void()> whileShowing;

protected:
    void AppendConsoleText(std::u16string_view text) override {
        console += text;
        consolePieces.emplace_back(text);
        if (whileShowing) std::exchange(whileShowing, nullptr)();
    }
    bool OnCameraReplyLine(std::u16string_view text) override {
        cameraLines.emplace_back(text);
        return true;
    }
    void ShowMessageBox(int text, int caption) override { boxes.push_back({text, caption}); }
};

// A port whose replies come from a function of the sent bytes, delivered
// through the receive callback on the sending thread; or by the test.
class FakePort : public clCamPort {
public:
    FakePort() { Reset(); }
    int LoadSettings() override { return 0; }
    int Init() override { ++inits; return 0; }
    void Term() override { ++terms; }
    int Connect() override {
        {
            std::lock_guard guard(lock);
            stopped = false;
        }
        Connected = connectOpens ? 1 : 0;
        return connectCode;
    }
    void Disconnect() override {
        std::lock_guard guard(lock);
        ++disconnects;
        Connected = 0;
        stopped = true;
        cv.notify_all();
    }
    int SendData(const unsigned char* data, size_t length) override {
        std::string bytes(reinterpret_cast<const char*>(data), length);
        {
            std::unique_lock guard(lock);
            sent.push_back(bytes);
            cv.notify_all();
            if (blockSends) {
                cv.wait(guard, [&] { return stopped; });
                return 1;
            }
        }
        if (sendResult != 0) return sendResult;
        if (responder) Deliver(responder(bytes));
        return 0;
    }
    // As a port's receive thread: no callback once the port is disconnected.
    void Deliver(const std::string& bytes) {
        std::lock_guard guard(lock);
        if (!stopped && !bytes.empty() && RecvFunc)
            RecvFunc(reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned>(bytes.size()), RecvUser);
    }
    bool WaitSent(size_t n) {
        std::unique_lock guard(lock);
        return cv.wait_for(guard, kWait, [&] { return sent.size() >= n; });
    }
    std::vector<std::string> Sent() {
        std::lock_guard guard(lock);
        return sent;
    }

    int connectCode = 0;
    bool connectOpens = true;
    int sendResult = 0;
    bool blockSends = false;
    std::function<std::string(const std::string&)> responder;
    int inits = 0, terms = 0, disconnects = 0;

private:
    std::mutex lock;
    std::condition_variable cv;
    std::vector<std::string> sent;
    bool stopped = false;
};

}  // namespace enginetest
