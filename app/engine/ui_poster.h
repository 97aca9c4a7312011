#pragma once
// How the engine's threads reach the window thread: five messages, posted
// (never sent) so that no worker waits for the window.
#include <cstdint>

enum class EngineMessage : unsigned {
    UpdateControls = 0x8001,  // refresh the window from the engine's state
    ConsoleOutput = 0x8002,   // console text waits in the console ring
    ResponseLines = 0x8003,   // reply lines wait in the engine's list
    CommandDone = 0x8004,     // a reported command has ended
    TextLoadDone = 0x8005,    // the replay ended; lParam = its result and number
};

class IUiPoster {
public:
    virtual ~IUiPoster() = default;
    // Queues the message for the window thread; false when it could not be
    // queued (the engine tries again). Called from any thread.
    virtual bool Post(EngineMessage message, intptr_t lParam) = 0;
};
