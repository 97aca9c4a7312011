#include "uikit/focus_parking.h"

#include <QPointer>
#include <QWidget>

namespace uikit {
namespace {

// The control whose focus a window holds while the control is disabled;
// one per window, made when a focus is first parked there.
class ParkedFocus final : public QObject {
public:
    using QObject::QObject;
    QPointer<QWidget> control;
};

const char kParkedFocusName[] = "parkedFocus";

ParkedFocus* ParkedFocusOf(QWidget* window, bool create) {
    auto* parked = window->findChild<ParkedFocus*>(QLatin1String(kParkedFocusName), Qt::FindDirectChildrenOnly);
    if (!parked && create) {
        parked = new ParkedFocus(window);
        parked->setObjectName(QLatin1String(kParkedFocusName));
    }
    return parked;
}

bool HoldsFocus(const QWidget* control, const QWidget* focus) {
    return focus && (focus == control || control->isAncestorOf(focus));
}

}  // namespace

void EnableControl(QWidget* control, bool enabled) {
    if (!control) return;
    QWidget* window = control->window();
    if (!enabled) {
        // The window's focus widget, which it keeps while another window is active.
        QWidget* focus = window->focusWidget();
        if (control != window && control->isEnabled() && HoldsFocus(control, focus)) {
            ParkedFocusOf(window, true)->control = focus;
            window->setFocus(Qt::OtherFocusReason);
        }
        control->setEnabled(false);
        return;
    }
    control->setEnabled(true);
    ParkedFocus* parked = ParkedFocusOf(window, false);
    if (!parked || !HoldsFocus(control, parked->control)) return;
    if (window->focusWidget() != window) {
        parked->control = nullptr;  // the operator has moved on meanwhile
        return;
    }
    QWidget* back = parked->control;
    if (!back->isEnabled()) return;  // greyed by an enclosing control still
    parked->control = nullptr;
    back->setFocus(Qt::OtherFocusReason);
}

}  // namespace uikit
