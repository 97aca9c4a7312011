#include "uikit/enter_escape_guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace uikit {
namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Watches the whole application, because push buttons act on Enter before
// the key would reach the window, and pages may add buttons later.
class EnterEscapeGuard final : public QObject {
public:
    explicit EnterEscapeGuard(QWidget* window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !receiver->isWidgetType()) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (!IsEnter(key) && key != Qt::Key_Escape) return false;
        auto* widget = static_cast<QWidget*>(receiver);
        if (widget->window() != window_) return false;
        // Keys the focused control left unused arrive at the window itself.
        if (widget == window_) return true;
        return IsEnter(key) && qobject_cast<QAbstractButton*>(widget) != nullptr;
    }

private:
    QWidget* window_;
};

}  // namespace

void GuardEnterEscape(QWidget* window) { new EnterEscapeGuard(window); }

}  // namespace uikit
