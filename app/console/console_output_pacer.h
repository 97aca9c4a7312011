#pragma once
// Has the window read the console ring at most once a frame of 33 ms (30 a
// second). A message that comes a frame or more after the last read is
// taken at once, so a reply shows without delay; those that come sooner
// wait together for the frame's end, and one read then takes all they told
// of. The ring holds many seconds of the fastest line, so the wait loses
// nothing, and a flood costs one append, one repaint and one change told
// to screen readers a frame, not one for every batch received: 30 a second
// still show a flood as it scrolls, at half the cost of the display's 60.
#include <QBasicTimer>
#include <QObject>
#include <functional>

class ConsoleOutputPacer : public QObject {
public:
    static constexpr int kFrameMs = 33;

    explicit ConsoleOutputPacer(std::function<void()> read) : read_(std::move(read)) {}
    // Console text waits in the ring.
    void Told();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::function<void()> read_;
    QBasicTimer frame_;  // runs from a read to the end of its frame
    bool due_ = false;   // told within the frame
};
