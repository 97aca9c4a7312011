// Replay of a settings text file: each command line goes through the engine
// once the previous one has ended; "@pause" lines wait. Stops at the end of
// the file, at the first command that does not end with EOT, on cancel, on
// stop, or when the connection goes.
#include "app/model/setting_text_reader.h"
#include "app/engine/command_engine.h"
#include "platform/text.h"

namespace {

constexpr int kReplayDone = 0;
constexpr int kReplayFailed = 1;
constexpr int kReplayTimeout = 5;
constexpr int kReplayStopped = 7;
// Pacing of the replay: a settle after each command, a step after each
// command or pause.
constexpr int kSettleMs = 100;
constexpr int kStepMs = 50;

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
    auto abort = std::make_shared<platform::PollableEvent>();
    if (!abort->Valid()) return 1;
    TextLoadAbortEvent = abort;
    TextLoadEndedOnCommand = false;
    // The end of an earlier command is no outcome of the replay's.
    Conn->CommandDoneEvent.Reset();
    TextLoadActive = true;
    if (!TextLoadThread.Start([this, c = Conn, abort, path] { TextLoadThreadProc(c, abort, path); })) {
        TextLoadAbortEvent.reset();
        TextLoadActive = false;
        return 1;
    }
    UpdateControls();
    return 0;
}

void clCommandEngine::StopTextLoad() {
    if (TextLoadThread.Started()) {
        if (TextLoadAbortEvent) TextLoadAbortEvent->Set();
        JoinOrLog(TextLoadThread, "TextLoadThreadProc");
    }
    TextLoadAbortEvent.reset();
    TextLoadActive = false;
}

void clCommandEngine::OnTextLoadDone(intptr_t result) {
    StopTextLoad();
    if (result != kReplayDone && TextLoadEndedOnCommand) ShowResultMessage();
    UpdateControls();
    if (WindowExists()) FocusConsoleInput();
}

void clCommandEngine::TextLoadThreadProc(std::shared_ptr<clEngineConnection> cp,
                                         std::shared_ptr<platform::PollableEvent> abortp,
                                         std::string path) {
    clEngineConnection& c = *cp;
    const platform::PollableEvent& abort = *abortp;
    enum { kQuit = 0, kAbort = 1 };
    const auto finish = [&](int result) {
        PostUntilQueued(EngineMessage::TextLoadDone, result, &c, &abort);
    };
    SettingTextReader reader;
    if (!reader.Open(path)) return finish(kReplayFailed);
    if (abort.IsSet()) return finish(kReplayStopped);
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
                TextLoadEndedOnCommand = sent;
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
        if (!reader.NextLine(line)) return finish(kReplayDone);
        const SettingTextStep step = InterpretSettingTextLine(line);
        if (step.Action == SettingTextAction::Command) {
            std::u16string text = platform::Utf8ToUtf16(step.Command);
            text += u'\r';
            // Refused while a cancel's outcome waits: the next pass takes it.
            // A command too long for one line is refused, never cut.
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
