// Fills a console output to 400000 rows of camera output (about 11 million
// units) and times what a screen reader asks of its accessible text: the
// text by a boundary before, at and after offsets at its ends and in its
// middle. Prints each question's median and longest time and the span of
// its answer.
// Run on a desktop with a screen reader's bus (scripts/with_desktop_session.sh)
// it also reads the whole text over that bus, as another process does, of
// that console and of one whose 400000 rows are all as wide as the wrap, and
// prints how long the window's thread was held meanwhile: the console ring
// must hold the fastest line's output for that long.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/console/console_edit.h"
#include "app/engine/command_engine.h"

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

// Camera output with no line end, which the wrap makes into rows as wide as
// it allows: the most text the row limit keeps.
std::u16string WrappedCameraOutput(size_t rows, int columns) {
    std::u16string text(rows * static_cast<size_t>(columns), u' ');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(u'0' + i % 43);
    return text;
}

// The accessibility bus's name of this process's bridge, through a
// connection of its own; empty when there is no bus.
QString BridgeName(const QDBusConnection& bus) {
    const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
    if (!names.isValid()) return {};
    for (const QString& name : names.value()) {
        if (!name.startsWith(QLatin1Char(':')) || name == bus.baseService()) continue;
        const QDBusReply<uint> pid = bus.interface()->servicePid(name);
        if (pid.isValid() && pid.value() == static_cast<uint>(::getpid())) return name;
    }
    return {};
}

struct WholeRead {
    qsizetype units = -1;  // of the answer
    double callMs = 0;     // as the reader waited
    double heldMs = 0;     // the window thread's longest time away from its events
};

// Reads the whole text of the edit over the accessibility bus from another
// thread and connection, as a screen reader does, while the window thread
// runs its events and notes the longest gap between them.
WholeRead ReadWholeTextOverTheBus(QAccessibleInterface& accessible) {
    WholeRead read;
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(&accessible));
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    Clock::time_point last = Clock::now();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        read.heldMs = std::max(read.heldMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    std::thread reader([&] {
        {
            QDBusConnection session = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "bench-session");
            const QDBusReply<QString> address = session.call(QDBusMessage::createMethodCall(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
            QDBusConnection bus =
                QDBusConnection::connectToBus(address.isValid() ? address.value() : QString(), "bench-a11y");
            const QString bridge = bus.isConnected() ? BridgeName(bus) : QString();
            if (!bridge.isEmpty()) {
                QDBusMessage call = QDBusMessage::createMethodCall(bridge, path, "org.a11y.atspi.Text", "GetText");
                call << 0 << -1;
                const auto start = Clock::now();
                const QDBusReply<QString> text = bus.call(call, QDBus::Block, 600000);
                read.callMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (text.isValid()) read.units = text.value().size();
            }
        }
        QDBusConnection::disconnectFromBus("bench-a11y");
        QDBusConnection::disconnectFromBus("bench-session");
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    tick.start();
    QCoreApplication::exec();
    reader.join();
    return read;
}

// Reads the whole text of consoles of kRows rows over the bus and says what
// the longest hold costs the fastest line.
void TimeWholeReads(CConsoleEdit& edit) {
    // The bridge comes up while events run.
    QTimer::singleShot(200, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    if (!QAccessible::isActive()) {
        std::printf("Whole text over the accessibility bus: no bridge (run under scripts/with_desktop_session.sh)\n");
        return;
    }
    const struct {
        const char* what;
        std::u16string text;
    } consoles[] = {
        {"camera output", CameraOutput(kRows)},
        {"rows as wide as the wrap", WrappedCameraOutput(kRows, 78)},
    };
    double longest = 0;
    for (const auto& console : consoles) {
        edit.Clear();
        edit.AddText(console.text.data(), console.text.size());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
        const WholeRead read = ReadWholeTextOverTheBus(*accessible);
        if (read.units < 0) {
            std::printf("Whole text over the accessibility bus: no answer from the bridge\n");
            return;
        }
        std::printf("Whole text over the accessibility bus, %s: %lld units, read in %.0f ms, window held %.0f ms\n",
                    console.what, static_cast<long long>(read.units), read.callMs, read.heldMs);
        longest = std::max(longest, read.heldMs);
    }
    const double ringSeconds = static_cast<double>(clCommandEngine::kConsoleRingSize / sizeof(char16_t)) /
                               static_cast<double>(clCommandEngine::kFastestLineBytesPerSecond);
    std::printf("  the console ring holds %.1f s of the fastest line; target: more than the longest hold, %.1f s\n",
                ringSeconds, longest / 1000);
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
    TimeWholeReads(edit);
    return 0;
}
