/*
 * Finds the stretch of text before, at or after an offset, in the units that accessibility clients
 * ask for. Around checks the offset, gets from Stops an ascending list from 0 to the length, and
 * places the offset in it by binary search. Except for NoBoundary and an empty last line, the
 * answer is the text between two neighbouring stops.
 */
#include "app/console/console_text_span.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "app/console/console_text.h"

std::vector<int> clConsoleTextSpan::Stops(QAccessible::TextBoundaryType type) const {
    std::vector<int> stops{0};
    const auto add = [&](qsizetype at) {
        if (at > stops.back()) stops.push_back(static_cast<int>(at));
    };
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
        // Rows are lines and paragraphs alike; a line keeps its line feed.
        for (qsizetype at = text_.indexOf(QLatin1Char('\n')); at >= 0; at = text_.indexOf(QLatin1Char('\n'), at + 1))
            add(at + 1);
    } else if (type == QAccessible::WordBoundary) {
        // Qt's words, as screen readers expect them.
        return ConsoleReaderWordStops(text_);
    } else {
        QTextBoundaryFinder finder(
            type == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence : QTextBoundaryFinder::Grapheme, text_);
        for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) add(at);
    }
    add(text_.size());
    return stops;
}

QString clConsoleTextSpan::Around(Side side, int offset, QAccessible::TextBoundaryType type, int* start,
                                 int* end) const {
    *start = *end = -1;
    const int length = Length();
    // An offset of -1 stands for the end of the text; other offsets outside it find nothing.
    if (offset == -1) offset = length;
    if (offset < 0 || offset > length) return {};
    if (type == QAccessible::NoBoundary) {
        if (side != Side::At) return {};
        *start = 0;
        *end = length;
        return text_;
    }
    const std::vector<int> stops = Stops(type);
    // The list starts with 0 and the offset is not negative, so here is valid; next is the end of
    // the list when the offset is the length.
    const auto next = std::upper_bound(stops.begin(), stops.end(), offset);  // the first stop past the offset
    const auto here = next - 1;                                                 // the last at or before it
    int from = -1;
    int to = -1;
    switch (side) {
        case Side::At:
            if (offset < length) {
                from = *here;
                to = *next;
            } else if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
                // The last line, empty after a final line feed.
                const bool fed = length == 0 || text_.back() == QLatin1Char('\n');
                // For "ab", a line feed and "cd", offset 5 gives 3 to 5; for "ab" and a line feed,
                // offset 3 gives the empty stretch 3 to 3.
                from = fed || here == stops.begin() ? *here : *(here - 1);
                to = length;
            }
            break;
        case Side::Before:
            if (*here > 0) {
                from = *(here - 1);
                to = *here;
            }
            break;
        case Side::After:
            // The item after needs both its start and its end among the stops.
            if (next != stops.end() && next + 1 != stops.end()) {
                from = *next;
                to = *(next + 1);
            }
            break;
    }
    // Nothing was found, as for a character asked for at the end of the text; start and end stay
    // -1.
    if (from < 0) return {};
    *start = from;
    *end = to;
    return text_.mid(from, to - from);
}
