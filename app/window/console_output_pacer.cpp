/*
 * Told and Flush ask for reads, Read spends one and keeps the frames running, and timerEvent gives
 * one back.
 */
#include "app/window/console_output_pacer.h"

#include <QTimerEvent>

void ConsoleOutputPacer::Told() {
    if (atHand_ > 0)
        Read();
    else
        due_ = true;
}

void ConsoleOutputPacer::Flush() {
    if (due_) Read();
}

void ConsoleOutputPacer::Read() {
    if (atHand_ > 0) --atHand_;
    due_ = false;
    if (!frame_.isActive()) frame_.start(kFrameMs, this);
    read_();
}

void ConsoleOutputPacer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != frame_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // From 0 with text due, this makes 1 and Read spends it at once, so the frames go on.
    ++atHand_;
    if (due_)
        Read();
    else if (atHand_ == kReadsAtHand)
        frame_.stop();
}
