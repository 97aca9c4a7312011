#pragma once
// Has the window read the console ring at most once a frame of 33 ms (30 a
// second) in a flood, while a command's echo and its reply each show at
// once. Reads come back one a frame, and two may be at hand: after a quiet
// frame two messages are read as they come, so a reply never waits for a
// frame that its own echo started. A message with no read at hand waits
// for the next read to come back, and one read then takes all that came
// meanwhile. The ring holds many seconds of the fastest line, so the wait
// loses nothing, and a flood costs one append, one repaint and one change
// told to screen readers a frame, not one for every batch received: 30 a
// second still show a flood as it scrolls, at half the cost of the
// display's 60. Only a message that waits sets a timer, so an idle window
// is never woken.
#include <QBasicTimer>
#include <QObject>
#include <chrono>
#include <functional>

class ConsoleOutputPacer : public QObject {
public:
    static constexpr std::chrono::milliseconds kFrame{33};
    static constexpr int kReadsAtHand = 2;

    explicit ConsoleOutputPacer(std::function<void()> read) : read_(std::move(read)) {}
    // Console text waits in the ring.
    void Told();
    // Reads at once what waits: the window is about to handle a command's
    // end, and the reply's text goes first.
    void Flush();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using Clock = std::chrono::steady_clock;
    void Read(Clock::time_point now);

    std::function<void()> read_;
    // When every read is back: a frame after the last read, or after the
    // time when the reads before it were back, whichever is later.
    Clock::time_point allBack_{};
    QBasicTimer wait_;  // runs while a message waits
};
