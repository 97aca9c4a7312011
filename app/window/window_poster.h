#pragma once
// Carries the command engine's messages to the window through Qt's event
// queue. Once detached (the window is going) messages are dropped, so a
// worker never waits for a window that will not read them.
#include <QEvent>
#include <QPointer>
#include <mutex>

#include "app/engine/ui_poster.h"

class EngineEvent : public QEvent {
public:
    EngineEvent(EngineMessage message, intptr_t lParam);
    static QEvent::Type Kind();

    const EngineMessage Message;
    const intptr_t LParam;
};

class WindowPoster final : public IUiPoster {
public:
    explicit WindowPoster(QObject* target) : target_(target) {}

    bool Post(EngineMessage message, intptr_t lParam) override;
    void Detach();

private:
    std::mutex lock_;
    QObject* target_;
};
