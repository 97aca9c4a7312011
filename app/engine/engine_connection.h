#pragma once
// What one connection of the command engine creates and its threads share:
// the events that wake them and the port it talks to. Threads hold it by
// shared ownership, so a thread that outlives its join never meets freed
// events.
#include <initializer_list>

#include "platform/event.h"

class clCamPort;

struct clEngineConnection {
    clCamPort* Port = nullptr;
    platform::PollableEvent QuitEvent;         // every thread of the connection ends
    platform::PollableEvent RecvDataEvent;     // received bytes wait in the receive ring
    platform::PollableEvent SendRequestEvent;  // a command was handed over
    platform::PollableEvent CancelEvent;       // the operator cancels
    platform::PollableEvent CommandDoneEvent;  // a command has ended
    platform::PollableEvent ElapsedStartEvent;
    platform::PollableEvent ElapsedStopEvent;

    bool Valid() const {
        for (const auto* e : {&QuitEvent, &RecvDataEvent, &SendRequestEvent, &CancelEvent,
                              &CommandDoneEvent, &ElapsedStartEvent, &ElapsedStopEvent})
            if (!e->Valid()) return false;
        return true;
    }
};

namespace engine {

// Waits until one of the events is set or timeoutMs passes (-1: no limit).
// Returns the index of the first set event, or -1 on time-out.
int WaitAny(std::initializer_list<const platform::PollableEvent*> events, int timeoutMs);

}  // namespace engine
