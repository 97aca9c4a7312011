#pragma once
// What one connection of the command engine creates and its threads share:
// the events that wake them and the port it talks to. Threads hold it by
// shared ownership, so a thread that outlives its join never meets freed
// events.

#include "platform/event.h"

class clCamPort;

struct clEngineConnection {
    clCamPort* Port = nullptr;
    platform::PollableEvent QuitEvent;         // every thread of the connection ends
    platform::PollableEvent RecvDataEvent;     // received bytes wait in the receive ring
    platform::PollableEvent SendRequestEvent;  // a command was handed over
    platform::PollableEvent CancelEvent;       // the operator cancels
    platform::PollableEvent CommandDoneEvent;  // a command has ended
    platform::PollableEvent ElapsedStartEvent;  // a command was sent while the elapsed time slept

    bool Valid() const {
        for (const auto* e : {&QuitEvent, &RecvDataEvent, &SendRequestEvent, &CancelEvent,
                              &CommandDoneEvent, &ElapsedStartEvent})
            if (!e->Valid()) return false;
        return true;
    }
};
