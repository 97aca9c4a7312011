// The elapsed time of the running command. The communication thread shows
// "00:00" when it sends and the final time when the command ends; the
// elapsed-time thread only refreshes the text once a second in between. It
// is woken by a send only while it sleeps without a deadline, so a short
// command costs it nothing.
#include <chrono>

#include "app/engine/command_engine.h"
#include "platform/numbers.h"

std::string FormatElapsed(int64_t seconds) {
    return platform::StrPrintf("%02d:%02d", static_cast<int>(seconds / 60),
                               static_cast<int>(seconds % 60));
}

namespace {
std::string ElapsedSince(std::chrono::steady_clock::time_point start) {
    return FormatElapsed(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count());
}
}  // namespace

void clCommandEngine::StartElapsed(clEngineConnection& c) {
    bool wake;
    {
        std::lock_guard guard(ElapsedLock);
        ElapsedStart = ElapsedClock::now();
        ElapsedRunning = true;
        ElapsedText = "00:00";
        wake = ElapsedThreadSleeps;
        ElapsedThreadSleeps = false;
    }
    if (wake) c.ElapsedStartEvent.Set();
    PostOnce(EngineMessage::UpdateControls);
}

void clCommandEngine::StopElapsed() {
    std::lock_guard guard(ElapsedLock);
    ElapsedRunning = false;
    ElapsedText = ElapsedSince(ElapsedStart);
}

void clCommandEngine::ElapsedTimeThreadProc(std::shared_ptr<clEngineConnection> cp) {
    clEngineConnection& c = *cp;
    ElapsedClock::time_point seenStart{}, lastShown{};
    for (;;) {
        int64_t timeoutMs = -1;
        bool show = false;
        {
            std::lock_guard guard(ElapsedLock);
            if (ElapsedRunning) {
                const auto now = ElapsedClock::now();
                if (ElapsedStart != seenStart) {
                    // A command sent since the last look: its own second counts.
                    seenStart = lastShown = ElapsedStart;
                } else if (now - lastShown >= std::chrono::seconds(1)) {
                    lastShown = now;
                    ElapsedText = ElapsedSince(ElapsedStart);
                    show = true;
                }
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                    lastShown + std::chrono::seconds(1) - now);
                timeoutMs = std::max<int64_t>(left.count(), 0);
            }
            ElapsedThreadSleeps = timeoutMs < 0;
        }
        if (show) PostOnce(EngineMessage::UpdateControls);
        platform::WaitAny({&c.QuitEvent, &c.ElapsedStartEvent}, timeoutMs);
        if (c.QuitEvent.IsSet()) return;
        c.ElapsedStartEvent.Reset();
    }
}
