// What a screen reader is told of the console: a change of the text as its
// change record says, what went before what came, and a caret or selection
// that moved, by keys or because rows under it went.
#include "app/console/console_events.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// An event as a failure shows it.
void PrintTo(const clConsoleEvent& e, std::ostream* out) {
    // The enum's value is the index, so the names stand in the order of Kind's values; a kind
    // without a name here would read past the array.
    static const char* const kinds[] = {"Removed", "Inserted", "SelectionChanged", "CaretMoved"};
    *out << kinds[static_cast<int>(e.What)] << ' ' << e.From << ".." << e.To;
}

namespace {

using Kind = clConsoleEvent::Kind;
using Events = std::vector<clConsoleEvent>;

TEST(ConsoleEvents, AChangeOfTheTextIsToldAsItsRecordSays) {
    const struct {
        const char* name;
        // The units dropped from the front, those kept after them, and those added at the end.
        clConsoleChange change;
        // In the order they are told. An insertion's offsets count in the text left after the
        // removal: {4, 6, 3} removes 0..4, keeps six units, and so inserts at 6..9, not at 10..13.
        Events events;
    } cases[] = {
        {"nothing changed", {0, 0, 0}, {}},
        {"an append", {0, 5, 3}, {{Kind::Inserted, 5, 8}}},
        {"a clear", {4, 0, 0}, {{Kind::Removed, 0, 4}}},
        {"rows dropped for an append: what went first", {4, 6, 3}, {{Kind::Removed, 0, 4}, {Kind::Inserted, 6, 9}}},
        {"everything replaced", {10, 0, 7}, {{Kind::Removed, 0, 10}, {Kind::Inserted, 0, 7}}},
        {"offsets past 32 bits", {0, int64_t{1} << 33, 2}, {{Kind::Inserted, int64_t{1} << 33, (int64_t{1} << 33) + 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the order and number of events too, so an extra empty one, such as Inserted
        // 5..5, would fail.
        EXPECT_EQ(ConsoleTextEvents(c.change), c.events);
    }
}

TEST(ConsoleEvents, ACaretOrSelectionThatMovedIsTold) {
    const struct {
        const char* name;
        // Each is an anchor, then the caret, so {5, 3} is a selection made backwards with its
        // caret at 3.
        clConsoleSelection before, after;
        // A selection's event gives its lower end first, whichever end the caret is at, and
        // precedes the caret's, whose two offsets are equal. Each is told only for what differs:
        // {3, 5} to {5, 5} empties the selection but leaves the caret at 5, so no CaretMoved
        // follows. Offsets alone count: {9, 36} to {0, 27} is told although both ends moved by the
        // same 9.
        Events events;
    } cases[] = {
        {"nothing moved", {3, 3}, {3, 3}, {}},
        {"a selection kept", {3, 5}, {3, 5}, {}},
        {"the caret moved, nothing selected", {3, 3}, {7, 7}, {{Kind::CaretMoved, 7, 7}}},
        {"a selection made forwards", {3, 3}, {3, 5}, {{Kind::SelectionChanged, 3, 5}, {Kind::CaretMoved, 5, 5}}},
        {"a selection made backwards", {5, 5}, {5, 3}, {{Kind::SelectionChanged, 3, 5}, {Kind::CaretMoved, 3, 3}}},
        {"let go where the caret was", {3, 5}, {5, 5}, {{Kind::SelectionChanged, 5, 5}}},
        {"let go to its other end", {3, 5}, {3, 3}, {{Kind::SelectionChanged, 3, 3}, {Kind::CaretMoved, 3, 3}}},
        {"the same span, the caret at the other end", {3, 5}, {5, 3}, {{Kind::CaretMoved, 3, 3}}},
        {"moved up as rows went", {9, 36}, {0, 27}, {{Kind::SelectionChanged, 0, 27}, {Kind::CaretMoved, 27, 27}}},
        {"gone with the rows", {1, 5}, {0, 0}, {{Kind::SelectionChanged, 0, 0}, {Kind::CaretMoved, 0, 0}}},
        {"the caret moved up as rows went", {36, 36}, {27, 27}, {{Kind::CaretMoved, 27, 27}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConsoleCaretEvents(c.before, c.after), c.events);
    }
}

}  // namespace
