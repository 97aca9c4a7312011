// The communication thread: takes handed-over commands, sends them, times
// the reply, copies every received byte to the console and collects reply
// lines. It sleeps in poll until an event or its receive time-out is due.
#include <chrono>
#include <thread>
#include <utility>

#include "app/engine/command_engine.h"
#include "app/ports/simple_log.h"

namespace {
constexpr unsigned char kEot = 0x04;
// Received bytes are handled this many at a time, whatever the ring holds.
constexpr size_t kRecvBatchBytes = 4096;
constexpr unsigned kPostRetryMs = 10;
using Clock = std::chrono::steady_clock;
}  // namespace

void clCommandEngine::RecvCallback(const unsigned char* data, unsigned int length, void* user) {
    auto* self = static_cast<clCommandEngine*>(user);
    self->RecvRing.Write(data, length);
    std::lock_guard guard(self->RecvEventLock);
    if (self->Conn) self->Conn->RecvDataEvent.Set();
}

uint32_t clCommandEngine::TimeoutMs(bool first) const {
    if (!HostInfo) return kDefaultTimeoutMs;
    return first ? HostInfo->FirstRecvTimeout : HostInfo->NextRecvTimeout;
}

void clCommandEngine::PostOnce(EngineMessage message, intptr_t lParam) {
    if (Poster) Poster->Post(message, lParam);
}

bool clCommandEngine::PostUntilQueued(EngineMessage message, intptr_t lParam,
                                      const clEngineConnection* c,
                                      const platform::PollableEvent* stop) {
    if (!Poster) return false;
    while (!Poster->Post(message, lParam)) {
        // A full queue: try again shortly, but never hold up a disconnect or
        // a stop.
        if (c) {
            const int woken = stop ? platform::WaitAny({&c->QuitEvent, stop}, kPostRetryMs)
                                   : platform::WaitAny({&c->QuitEvent}, kPostRetryMs);
            if (woken >= 0) return false;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPostRetryMs));
        }
    }
    return true;
}

void clCommandEngine::WriteConsole(std::u16string_view text, const clEngineConnection* c,
                                   const platform::PollableEvent* stop,
                                   platform::PollableEvent* setWhenWritten, uint64_t lostBefore) {
    std::lock_guard guard(ConsoleLock);
    if (lostBefore > 0) ConsoleGaps.push_back({ConsoleUnitsIn, lostBefore});
    if (!text.empty()) {
        ConsoleRing.Write(reinterpret_cast<const unsigned char*>(text.data()), text.size() * sizeof(char16_t));
        ConsoleUnitsIn += text.size();
    }
    if (setWhenWritten) setWhenWritten->Set();
    // Pending only once queued: text written later posts again.
    if ((!text.empty() || lostBefore > 0) && !ConsolePending)
        ConsolePending = PostUntilQueued(EngineMessage::ConsoleOutput, 0, c, stop);
}

void clCommandEngine::CompleteCommand(clEngineConnection& c, int result) {
    bool post;
    {
        // Under the hand-over lock: a new command can be claimed only once
        // the result and the done event are in place.
        std::lock_guard guard(SendLock);
        LastResult = result;
        CommState = kStateIdle;
        post = PostCompletion.exchange(false);
        c.CommandDoneEvent.Set();
    }
    if (post) PostUntilQueued(EngineMessage::CommandDone, 0, &c);
}

void clCommandEngine::EndCommand(clEngineConnection& c, int result, bool timed) {
    // The final elapsed text is in place before anyone learns of the end; its
    // refresh is posted after, so it does not delay the end.
    if (timed) StopElapsed();
    CompleteCommand(c, result);
    if (timed) PostOnce(EngineMessage::UpdateControls);
}

void clCommandEngine::EndLine(clEngineConnection& c, ReplyLine& line) {
    line.Broken = false;  // a broken line collects nothing: the next one starts whole
    if (line.Text.empty()) return;
    if (line.Text[0] == u'>') {
        std::lock_guard guard(ResponseLock);
        ResponseLines.push_back(line.Text);
        if (!ResponsePending) ResponsePending = PostUntilQueued(EngineMessage::ResponseLines, 0, &c);
    }
    line.Text.clear();
}

void clCommandEngine::HandleBatch(clEngineConnection& c, const unsigned char* bytes, size_t n,
                                  uint64_t lost, ReplyLine& line, bool& waiting) {
    // Every byte goes to the console as one UTF-16 unit of the same value.
    char16_t units[kRecvBatchBytes];
    for (size_t i = 0; i < n; ++i) units[i] = bytes[i];
    WriteConsole(std::u16string_view(units, n), &c, nullptr, nullptr, lost);
    if (lost > 0) {
        line.Text.clear();
        line.Broken = true;
    }
    for (size_t i = 0; i < n; ++i) {
        int state = CommState;
        if (state == kStateWaitFirst) {
            CommState = state = kStateReceiving;
        }
        if (state != kStateReceiving) continue;  // for the console only
        const unsigned char b = bytes[i];
        if (b == kEot) {
            // The line the EOT ends is queued before the command completes.
            EndLine(c, line);
            c.CancelEvent.Reset();
            EndCommand(c, kResultDone, std::exchange(waiting, false));
        } else if (b == '\r' || b == '\n') {
            EndLine(c, line);
        } else if (b != 0 && !line.Broken && line.Text.size() < kMaxReplyLineUnits) {
            // The model reads no further; the console still shows the rest.
            line.Text.push_back(b);
        }
    }
}

void clCommandEngine::TakeSendRequest(clEngineConnection& c, ReplyLine& line, bool& waiting) {
    std::string bytes;
    {
        std::lock_guard guard(SendLock);
        if (!RequestPending) {  // discarded by a cancel
            c.SendRequestEvent.Reset();
            return;
        }
        RequestPending = false;
        bytes.swap(SendBuffer);
    }
    // What an ended command left unfinished is no part of this reply.
    line.Text.clear();
    line.Broken = false;
    StartElapsed(c);
    LastResult = kResultRunning;
    CommState = kStateSending;
    const int rc = c.Port->SendData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Cleared once the bytes are out, so that they reach the port sooner; no
    // other command can be handed over before this one ends.
    c.SendRequestEvent.Reset();
    if (c.QuitEvent.IsSet()) return;  // the disconnect stopped the send
    if (rc == 0) {
        CommState = kStateWaitFirst;
        waiting = true;
    } else {
        if (Log) Log->Write("SendData failed");  // logged before anyone learns of the end
        EndCommand(c, kResultSendFailed, true);
    }
}

void clCommandEngine::CommThreadProc(std::shared_ptr<clEngineConnection> cp) {
    clEngineConnection& c = *cp;
    ReplyLine line;
    line.Text.reserve(kMaxReplyLineUnits);
    bool waiting = false;
    // The receive time-out: armed after each send and each batch, for the state then.
    bool armed = false;
    Clock::time_point deadline{};
    const auto arm = [&] {
        const int state = CommState;
        armed = state == kStateWaitFirst || state == kStateReceiving;
        if (armed)
            deadline = Clock::now() + std::chrono::milliseconds(TimeoutMs(state == kStateWaitFirst));
    };
    unsigned char batch[kRecvBatchBytes];
    for (;;) {
        // Quit and cancel are tested on every pass, so a camera that keeps
        // sending can't hold them off.
        if (c.QuitEvent.IsSet()) return;
        if (c.CancelEvent.IsSet()) {
            c.CancelEvent.Reset();
            {
                // A command handed over but not yet taken is dropped.
                std::lock_guard guard(SendLock);
                RequestPending = false;
                c.SendRequestEvent.Reset();
            }
            EndCommand(c, kResultCancelled, std::exchange(waiting, false));
            arm();
            PostOnce(EngineMessage::UpdateControls);
            continue;
        }
        if (waiting && armed && Clock::now() >= deadline) {
            EndCommand(c, kResultTimeout, std::exchange(waiting, false));
            arm();
            continue;
        }
        uint64_t got = 0, lost = 0;
        RecvRing.Read(0, batch, sizeof batch, &got, &lost);
        if (got > 0) {
            HandleBatch(c, batch, static_cast<size_t>(got), lost, line, waiting);
            arm();  // the next-byte time-out starts again after every batch
            continue;
        }
        {
            std::lock_guard guard(RecvEventLock);
            if (RecvRing.GetPending(0) > 0) continue;
            c.RecvDataEvent.Reset();
        }
        if (c.SendRequestEvent.IsSet()) {
            TakeSendRequest(c, line, waiting);
            if (c.QuitEvent.IsSet()) return;
            arm();
            continue;
        }
        int64_t timeoutMs = -1;
        if (waiting && armed) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            timeoutMs = std::max<int64_t>(left.count(), 0);
        }
        platform::WaitAny({&c.QuitEvent, &c.CancelEvent, &c.RecvDataEvent, &c.SendRequestEvent},
                        timeoutMs);
    }
}
