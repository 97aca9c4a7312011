/*
 * Turns a text change, or a caret and selection before and after, into the events to announce,
 * leaving out whatever stayed the same.
 */
#include "app/console/console_events.h"

#include <algorithm>

std::vector<clConsoleEvent> ConsoleTextEvents(const clConsoleChange& change) {
    std::vector<clConsoleEvent> events;
    if (change.Removed > 0) events.push_back({clConsoleEvent::Kind::Removed, 0, change.Removed});
    if (change.Inserted > 0)
        events.push_back({clConsoleEvent::Kind::Inserted, change.InsertAt, change.InsertAt + change.Inserted});
    return events;
}

std::vector<clConsoleEvent> ConsoleCaretEvents(const clConsoleSelection& before, const clConsoleSelection& after) {
    std::vector<clConsoleEvent> events;
    const auto span = [](const clConsoleSelection& s) { return std::minmax(s.Anchor, s.Caret); };
    // The ends are compared in order, so swapping anchor 3 and caret 8 reports a moved caret but
    // no changed selection.
    if ((!before.Empty() || !after.Empty()) && span(before) != span(after))
        events.push_back({clConsoleEvent::Kind::SelectionChanged, span(after).first, span(after).second});
    if (before.Caret != after.Caret) events.push_back({clConsoleEvent::Kind::CaretMoved, after.Caret, after.Caret});
    return events;
}
