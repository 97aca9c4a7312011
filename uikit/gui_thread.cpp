/*
 * Answers false for a missing or non-widget application before app->thread() could dereference
 * null.
 */
#include "uikit/gui_thread.h"

#include <QApplication>
#include <QThread>

namespace uikit {

bool OnGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return qobject_cast<const QApplication*>(app) != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace uikit
