/*
 * Turns notices of waiting text into calls of read_, spaced by a time budget held in allBack_.
 * Told, Flush and the timer all go through Read, so each read is charged to that budget.
 */
#include "app/console/console_output_pacer.h"

#include <QTimerEvent>
#include <algorithm>

void ConsoleOutputPacer::Told() {
    if (wait_.isActive()) return;
    const Clock::time_point now = Clock::now();
    // The next read is back a frame before all are.
    const Clock::time_point nextBack = allBack_ - (kReadsAtHand - 1) * kFrame;
    if (now >= nextBack) {
        Read(now);
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextBack - now);
    wait_.start(static_cast<int>(wait.count()), Qt::PreciseTimer, this);
}

void ConsoleOutputPacer::Flush() {
    if (wait_.isActive()) Read(Clock::now());
}

void ConsoleOutputPacer::Read(Clock::time_point now) {
    wait_.stop();
    // From idle, reads at 0 and 5 ms leave allBack_ at 33 and then 66, so a message at 10 ms waits
    // until 33.
    allBack_ = std::max(allBack_, now) + kFrame;
    read_();
}

void ConsoleOutputPacer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != wait_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    Read(Clock::now());
}
