#include "app/console/console_output_pacer.h"

#include <QTimerEvent>

void ConsoleOutputPacer::Told() {
    if (frame_.isActive()) {
        due_ = true;
        return;
    }
    read_();
    frame_.start(kFrameMs, this);
}

void ConsoleOutputPacer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != frame_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // A frame with nothing told ends the pacing: the next message is read at once.
    if (!due_) {
        frame_.stop();
        return;
    }
    due_ = false;
    read_();
}
