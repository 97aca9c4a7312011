// The elapsed-time thread: shows how long the running command has taken,
// refreshed once a second; it sleeps while no command runs.
#include <chrono>

#include "app/engine/command_engine.h"
#include "platform/numbers.h"

std::string FormatElapsed(int64_t seconds) {
    return platform::StrPrintf("%02d:%02d", static_cast<int>(seconds / 60),
                               static_cast<int>(seconds % 60));
}

void clCommandEngine::ElapsedTimeThreadProc(std::shared_ptr<clEngineConnection> cp) {
    using Clock = std::chrono::steady_clock;
    clEngineConnection& c = *cp;
    bool running = false;
    Clock::time_point start, lastShown;
    const auto show = [&] {
        const auto s = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start);
        SetElapsedText(FormatElapsed(s.count()));
        PostOnce(EngineMessage::UpdateControls);
    };
    for (;;) {
        int64_t timeoutMs = -1;
        if (running) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                lastShown + std::chrono::seconds(1) - Clock::now());
            timeoutMs = std::max<int64_t>(left.count(), 0);
        }
        platform::WaitAny({&c.QuitEvent, &c.ElapsedStartEvent, &c.ElapsedStopEvent}, timeoutMs);
        if (c.QuitEvent.IsSet()) return;
        if (c.ElapsedStartEvent.IsSet()) {
            c.ElapsedStartEvent.Reset();
            start = lastShown = Clock::now();
            SetElapsedText("00:00");
            PostOnce(EngineMessage::UpdateControls);
            running = true;
        }
        if (c.ElapsedStopEvent.IsSet()) {
            c.ElapsedStopEvent.Reset();
            running = false;
            show();
        } else if (running && Clock::now() - lastShown >= std::chrono::seconds(1)) {
            lastShown = Clock::now();
            show();
        }
    }
}
