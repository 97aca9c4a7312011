#pragma once
// Has the window read the console ring at most once a frame of 33 ms (30 a
// second) in a flood, while a command's echo and its reply each show at
// once. A read spends one of two reads at hand, and every frame brings one
// back: after a quiet frame two messages are read as they come, so a reply
// never waits for a frame that its own echo started. A message with no
// read at hand waits for the frame's end, and one read then takes all that
// came meanwhile. The ring holds many seconds of the fastest line, so the
// wait loses nothing, and a flood costs one append, one repaint and one
// change told to screen readers a frame, not one for every batch received:
// 30 a second still show a flood as it scrolls, at half the cost of the
// display's 60. Once both reads are back the frames stop, so an idle
// window is not woken.
#include <QBasicTimer>
#include <QObject>
#include <functional>

class ConsoleOutputPacer : public QObject {
public:
    static constexpr int kFrameMs = 33;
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
    void Read();

    std::function<void()> read_;
    QBasicTimer frame_;              // runs while reads are spent
    int atHand_ = kReadsAtHand;
    bool due_ = false;               // told with no read at hand
};
