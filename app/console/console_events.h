#pragma once
// What a screen reader is told of a console output, worked out from what
// happened: a change of the text as its change record says, and a caret or
// selection that moved, by keys or because the rows under it went.
#include <cstdint>
#include <vector>

#include "app/console/console_buffer.h"

// The caret and the other end of the selection, as offsets.
struct clConsoleSelection {
    int64_t Anchor = 0;
    int64_t Caret = 0;
    bool Empty() const { return Anchor == Caret; }
    bool operator==(const clConsoleSelection&) const = default;
};

struct clConsoleEvent {
    enum class Kind { Removed, Inserted, SelectionChanged, CaretMoved };
    Kind What;
    // Removed, Inserted: the units [From, To); SelectionChanged: the
    // selection [From, To); CaretMoved: the caret at From.
    int64_t From = 0;
    int64_t To = 0;
    bool operator==(const clConsoleEvent&) const = default;
};

// In order: what went, then what came.
std::vector<clConsoleEvent> ConsoleTextEvents(const clConsoleChange& change);
// A selection told where there is or was one and it changed; the caret where
// its offset changed.
std::vector<clConsoleEvent> ConsoleCaretEvents(const clConsoleSelection& before, const clConsoleSelection& after);
