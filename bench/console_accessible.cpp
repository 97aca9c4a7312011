// Fills a console output to 400000 rows of camera output (about 11 million
// units) and times what a screen reader asks of its accessible text: the
// text by a boundary before, at and after offsets at its ends and in its
// middle. Prints each question's median and longest time and the span of
// its answer.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/controls/console_edit.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 400000;
constexpr int kRepeats = 21;

// Reply lines of a camera as the window hands them over, each carriage
// return become a line feed; the last one still coming.
std::u16string CameraOutput(size_t rows) {
    std::u16string text;
    for (size_t i = 0; i <= rows / 2; ++i) {
        char line[80];
        const int n = std::snprintf(line, sizeof line, ">%zu 0123456789ABCDEF FEDCBA9876543210 GAIN_G_ODD=%zu%s",
                                    i % 4096, i % 512, i < rows / 2 ? "\n\n" : "");
        text.append(line, line + n);
    }
    return text;
}

enum class Side { Before, At, After };

struct Question {
    const char* what;
    Side side;
    int offset;
    QAccessible::TextBoundaryType boundary;
};

struct Timed {
    double median, longest;  // ms
    int start, end;          // of the answer
};

Timed Time(const QAccessibleTextInterface& text, const Question& q) {
    Timed timed{0, 0, -1, -1};
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        const auto begin = Clock::now();
        switch (q.side) {
            case Side::Before: text.textBeforeOffset(q.offset, q.boundary, &timed.start, &timed.end); break;
            case Side::At: text.textAtOffset(q.offset, q.boundary, &timed.start, &timed.end); break;
            case Side::After: text.textAfterOffset(q.offset, q.boundary, &timed.start, &timed.end); break;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    std::sort(times.begin(), times.end());
    timed.median = times[times.size() / 2];
    timed.longest = times.back();
    return timed;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CConsoleEdit edit;
    edit.Configure(78, kRows);
    const std::u16string output = CameraOutput(kRows);
    edit.AddText(output.data(), output.size());
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    const int end = text->characterCount();
    const clConsoleBuffer& buffer = edit.Buffer();
    const int lastRow = static_cast<int>(buffer.RowStart(buffer.LastRow()));
    const int middle = end / 2;
    std::printf("Console accessible text: %zu rows, %d units (platform %s)\n", buffer.Lines().size(), end,
                qUtf8Printable(QGuiApplication::platformName()));
    const Question questions[] = {
        {"character at the end", Side::At, end, QAccessible::CharBoundary},
        {"word at the end", Side::At, end, QAccessible::WordBoundary},
        {"word after the last row's start", Side::After, lastRow, QAccessible::WordBoundary},
        {"sentence before offset 5", Side::Before, 5, QAccessible::SentenceBoundary},
        {"character before the end", Side::Before, end, QAccessible::CharBoundary},
        {"word before the end", Side::Before, end, QAccessible::WordBoundary},
        {"line at the end", Side::At, end, QAccessible::LineBoundary},
        {"paragraph at the end (-1)", Side::At, -1, QAccessible::ParagraphBoundary},
        {"character at the start", Side::At, 0, QAccessible::CharBoundary},
        {"word at the start", Side::At, 0, QAccessible::WordBoundary},
        {"line after the start", Side::After, 0, QAccessible::LineBoundary},
        {"character in the middle", Side::At, middle, QAccessible::CharBoundary},
        {"word in the middle", Side::At, middle, QAccessible::WordBoundary},
        {"sentence in the middle", Side::At, middle, QAccessible::SentenceBoundary},
        {"line in the middle", Side::At, middle, QAccessible::LineBoundary},
        {"paragraph before the middle", Side::Before, middle, QAccessible::ParagraphBoundary},
    };
    for (const Question& q : questions) {
        const Timed t = Time(*text, q);
        std::printf("  %-34s %9.3f ms   longest %9.3f ms   answer %d..%d\n", q.what, t.median, t.longest, t.start,
                    t.end);
    }
    std::printf("  target: each under 1 ms\n");
    return 0;
}
