#include "uikit/greyed_controls.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "uikit/held_line_look.h"
#include "uikit/kept_line_text.h"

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
const char kHeldName[] = "heldForCommand";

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

void ParkFocus(QWidget* window, QWidget* focus) {
    ParkedFocusOf(window, true)->control = focus;
    window->setFocus(Qt::OtherFocusReason);
}

// A disabled control still gets the keys while it has the focus, and hands
// those it doesn't take to its parents: a held control keeps them all but
// Tab and Backtab, which move the focus on, the operator's own move.
bool Refused(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

// A focused control greyed for a command: disabled as Qt knows it (drawn,
// refusing clicks and screen readers' actions, told as unavailable) without
// Qt's handing its focus on, until released.
class HeldControl final : public QObject {
public:
    explicit HeldControl(QWidget* control) : QObject(control), control_(control) {
        setObjectName(QLatin1String(kHeldName));
        control->installEventFilter(this);
        SetDisabled(true);
    }

    // The control takes input again; this goes.
    void Release() {
        Forget();
        SetDisabled(false);
    }

    // Disabled as any control without the focus: as it is, for good.
    void Leave() {
        Forget();
        control_->setAttribute(Qt::WA_ForceDisabled, true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != control_) return false;
        switch (event->type()) {
            case QEvent::FocusOut:
                // Another window made active keeps it the window's focus.
                if (control_->window()->focusWidget() != control_) Leave();
                return false;
            case QEvent::WindowActivate:
                // Qt gives a window's focus back to a control only while it is enabled.
                if (control_->window()->focusWidget() == control_ && !control_->hasFocus()) {
                    control_->setAttribute(Qt::WA_Disabled, false);
                    control_->setFocus(Qt::ActiveWindowFocusReason);
                    control_->setAttribute(Qt::WA_Disabled, true);
                }
                return false;
            default:
                return Refused(event);
        }
    }

private:
    void Forget() {
        control_->removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
    }

    // What setEnabled does but for handing the focus on; the change event
    // repaints the control and tells screen readers.
    void SetDisabled(bool disabled) {
        control_->setAttribute(Qt::WA_Disabled, disabled);
        QEvent change(QEvent::EnabledChange);
        QCoreApplication::sendEvent(control_, &change);
    }

    QWidget* control_;
};

HeldControl* HeldOf(const QWidget* control) {
    return control->findChild<HeldControl*>(QLatin1String(kHeldName), Qt::FindDirectChildrenOnly);
}

}  // namespace

void EnableControl(QWidget* control, bool enabled, GreyedFor reason) {
    if (!control) return;
    HeldControl* held = HeldOf(control);
    QWidget* window = control->window();
    if (!enabled) {
        KeepHeldLook(control);  // before KeepText, so that a refused text is back when its selection returns
        KeepText(control);
        if (held) {
            if (reason == GreyedFor::Command) return;
            held->Leave();
            ParkFocus(window, control);
            return;
        }
        // The window's focus widget, which it keeps while another window is active.
        QWidget* focus = window->focusWidget();
        if (control != window && control->isEnabled() && HoldsFocus(control, focus)) {
            if (reason == GreyedFor::Command && focus == control) {
                new HeldControl(control);
                return;
            }
            ParkFocus(window, focus);
        }
        control->setEnabled(false);
        return;
    }
    if (held) held->Release();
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
