// Replay of a settings text file: each command line goes through the engine
// once the previous one has ended; "@pause" lines wait. Stops at the end of
// the file, at the first command that does not end with EOT, on cancel, on
// stop, or when the connection goes.
#include <mutex>

#include "app/model/setting_text_reader.h"
#include "app/engine/command_engine.h"
#include "platform/text.h"

// What the window thread and one replay thread share. The thread reads its
// file outside Lock: a read of a regular file can't be woken (a network
// share that hangs). A stop or a cancel that finds it reading gives it up;
// from then on the thread touches nothing of the engine, and it is the only
// state in which a stop does not wait for the thread.
struct clCommandEngine::TextLoadControl {
    platform::PollableEvent AbortEvent;  // a stop: the thread ends with 7
    uint32_t Number = 0;                 // tags the thread's TextLoadDone
    std::atomic<bool> EndedOnCommand{false};

    // Around each open and read of the file. BeginRead: false when a stop
    // or a cancel came first (then nothing is read). EndRead: false when the
    // replay was given up meanwhile.
    bool BeginRead() {
        std::lock_guard guard(Lock);
        if (Cancelled || AbortEvent.IsSet()) return false;
        Reading = true;
        return true;
    }
    bool EndRead() {
        std::lock_guard guard(Lock);
        Reading = false;
        return !GivenUp;
    }
    // After the stop has set AbortEvent: true when the thread reads and is
    // given up.
    bool GiveUpIfReading() {
        std::lock_guard guard(Lock);
        GivenUp = Reading;
        return GivenUp;
    }
    // Cancel receiving: the thread reads no further line; true when it
    // reads now and is given up.
    bool CancelRead() {
        std::lock_guard guard(Lock);
        Cancelled = true;
        GivenUp = Reading;
        return GivenUp;
    }

private:
    std::mutex Lock;
    bool Reading = false;
    bool Cancelled = false;
    bool GivenUp = false;
};

namespace {

constexpr int kReplayDone = 0;
constexpr int kReplayFailed = 1;
constexpr int kReplayTimeout = 5;
constexpr int kReplayStopped = 7;
// Pacing of the replay: a settle after each command, a step after each
// command or pause.
constexpr int kSettleMs = 100;
constexpr int kStepMs = 50;
// The longest command line in the bytes that may stand for it in a file: a
// UTF-16 unit takes at most three bytes of UTF-8 (two of CP932). A longer
// line is read through, but only this much of it is held.
constexpr size_t kMaxLineBytes = 3 * clCommandEngine::kMaxCommandUnits;

int MapCommandResult(int result) {
    switch (result) {
        case kResultDone: return kReplayDone;
        case kResultTimeout: return kReplayTimeout;
        case kResultCancelled: return kReplayStopped;
        default: return kReplayFailed;  // send failed or anything unexpected
    }
}

}  // namespace

int clCommandEngine::StartTextLoad(const std::string& path) {
    if (!Conn || IsBusy() || TextLoadThread.Started()) return 1;
    auto control = std::make_shared<TextLoadControl>();
    if (!control->AbortEvent.Valid()) return 1;
    control->Number = ++TextLoadNumber;
    TextFileOpener open = TextLoadFileSource;
    if (!open) open = platform::OpenRegularFileSource;
    TextLoad = control;
    // The end of an earlier command is no outcome of the replay's.
    Conn->CommandDoneEvent.Reset();
    TextLoadActive = true;
    if (!TextLoadThread.Start([this, c = Conn, control, open, path] { TextLoadThreadProc(c, control, open, path); })) {
        TextLoad.reset();
        TextLoadActive = false;
        return 1;
    }
    UpdateControls();
    return 0;
}

void clCommandEngine::StopTextLoad() {
    if (TextLoadThread.Started()) {
        TextLoad->AbortEvent.Set();
        JoinOrLog(TextLoadThread, "TextLoadThreadProc", !TextLoad->GiveUpIfReading());
    }
    TextLoad.reset();
    TextLoadActive = false;
}

void clCommandEngine::CancelTextLoadRead() {
    if (!TextLoadThread.Started() || !TextLoad->CancelRead()) return;
    JoinOrLog(TextLoadThread, "TextLoadThreadProc", false);
    PostUntilQueued(EngineMessage::TextLoadDone, TextLoadDoneParam(kReplayStopped, TextLoad->Number),
                    Conn.get());
}

void clCommandEngine::OnTextLoadDone(intptr_t lParam) {
    // A replay stopped or given up since then: the running one, if any, is
    // not the sender.
    if (!TextLoad || TextLoad->Number != static_cast<uint32_t>(lParam >> 8)) return;
    const bool endedOnCommand = TextLoad->EndedOnCommand;
    StopTextLoad();
    if (TextLoadDoneResult(lParam) != kReplayDone && endedOnCommand) ShowResultMessage();
    UpdateControls();
    if (WindowExists()) FocusConsoleInput();
}

void clCommandEngine::TextLoadThreadProc(std::shared_ptr<clEngineConnection> cp,
                                         std::shared_ptr<TextLoadControl> control,
                                         TextFileOpener open, std::string path) {
    clEngineConnection& c = *cp;
    TextLoadControl& replay = *control;
    const platform::PollableEvent& abort = replay.AbortEvent;
    enum { kQuit = 0, kAbort = 1 };
    const auto finish = [&](int result) {
        PostUntilQueued(EngineMessage::TextLoadDone, TextLoadDoneParam(result, replay.Number), &c, &abort);
    };
    // Every return right after EndRead touches nothing of the engine.
    if (!replay.BeginRead()) return finish(kReplayStopped);
    std::unique_ptr<platform::ByteSource> source = open(path);
    if (!replay.EndRead()) return;
    if (!source) return finish(kReplayFailed);
    if (abort.IsSet()) return finish(kReplayStopped);
    SettingTextReader reader(std::move(source), kMaxLineBytes);
    bool sent = false;
    std::string line;
    for (;;) {
        if (c.QuitEvent.IsSet()) return;  // the connection goes: nothing is posted
        // A command ended, or a cancel completed the idle engine between two
        // commands. Reset before the result is read, so that a cancel that
        // comes during the settle is seen on the next pass, never lost.
        if (c.CommandDoneEvent.IsSet()) {
            c.CommandDoneEvent.Reset();
            const int result = MapCommandResult(LastResult);
            if (result != kReplayDone) {
                replay.EndedOnCommand = sent;
                return finish(result);
            }
            sent = false;
            const int w = platform::WaitAny({&c.QuitEvent, &abort}, kSettleMs + kStepMs);
            if (w == kQuit) return;
            if (w == kAbort) return finish(kReplayStopped);
            continue;
        }
        if (sent) {
            const int w = platform::WaitAny({&c.QuitEvent, &abort, &c.CommandDoneEvent}, -1);
            if (w == kQuit) return;
            if (w == kAbort) return finish(kReplayStopped);
            continue;
        }
        if (!replay.BeginRead()) return finish(kReplayStopped);
        bool cut = false;
        const bool more = reader.NextLine(line, cut);
        if (!replay.EndRead()) return;
        if (!more) return finish(kReplayDone);
        const SettingTextStep step = InterpretSettingTextLine(line, cut);
        // A command too long for one line is refused, never cut.
        if (step.Action == SettingTextAction::TooLong) return finish(kReplayFailed);
        if (step.Action == SettingTextAction::Command) {
            std::u16string text = platform::Utf8ToUtf16(step.Command);
            text += u'\r';
            // Refused while a cancel's outcome waits: the next pass takes it.
            if (HandOver(c, text, HandOverKind::Replay, &abort) != 0) {
                if (c.CommandDoneEvent.IsSet()) continue;
                return finish(kReplayFailed);
            }
            sent = true;
            continue;
        }
        if (step.Action == SettingTextAction::Pause) {
            // A pause, and the step after it, end early on a stop or a disconnect.
            const int w = platform::WaitAny({&c.QuitEvent, &abort}, int64_t{step.PauseMs} + kStepMs);
            if (w == kQuit) return;
            if (w == kAbort) return finish(kReplayStopped);
        }
        if (abort.IsSet()) return finish(kReplayStopped);
    }
}
