/*
 * Wraps engine messages in Qt events, with one lock ordering posts against detaching.
 */
#include "app/window/window_poster.h"

#include <QCoreApplication>

EngineEvent::EngineEvent(EngineMessage message, intptr_t lParam)
    : QEvent(Kind()), Message(message), LParam(lParam) {}

QEvent::Type EngineEvent::Kind() {
    // Each registration yields a new number, so it is kept once.
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
}

bool WindowPoster::Post(EngineMessage message, intptr_t lParam) {
    std::lock_guard guard(lock_);
    // Qt's queue owns and deletes the event.
    if (target_) QCoreApplication::postEvent(target_, new EngineEvent(message, lParam));
    // True even when the message was dropped.
    return true;
}

void WindowPoster::Detach() {
    std::lock_guard guard(lock_);
    target_ = nullptr;
}
