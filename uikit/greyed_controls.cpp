#include "uikit/greyed_controls.h"

#include <QApplication>
#include <QEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenuBar>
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
const char kGreyedForCommand[] = "greyedForCommand";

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

// Disabled as Qt knows it by the control's own flag only: setEnabled would
// hand its focus on (and disable the control's children, which the controls
// held have none of). The change event repaints it and tells screen
// readers; the input method hears that the focus takes no text.
void Disable(QWidget* control) {
    control->setAttribute(Qt::WA_Disabled, true);
    QEvent change(QEvent::EnabledChange);
    QCoreApplication::sendEvent(control, &change);
    if (control->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

// The focus put on a disabled control, which Qt refuses it; screen readers,
// which read it enabled as the focus came, hear it disabled again.
void FocusDisabled(QWidget* control, Qt::FocusReason reason) {
    control->setAttribute(Qt::WA_Disabled, false);
    control->setFocus(reason);
    Disable(control);
}

// A focused control greyed for a command: disabled as Qt knows it (drawn,
// refusing clicks and screen readers' actions, told as unavailable) without
// Qt's handing its focus on, until released.
class HeldControl final : public QObject {
public:
    explicit HeldControl(QWidget* control) : QObject(control), control_(control) {
        setObjectName(QLatin1String(kHeldName));
        control->installEventFilter(this);
    }

    // The control is enabled next; this goes.
    void Release() {
        control_->removeEventFilter(this);
        if (menuBar_) menuBar_->removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
    }

    // Disabled as any control without the focus, until it is enabled again.
    void Leave() {
        Release();
        control_->setAttribute(Qt::WA_ForceDisabled, true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == menuBar_) {
            if (MayLetGo(event->type())) QMetaObject::invokeMethod(this, &HeldControl::TakeBack, Qt::QueuedConnection);
            return false;
        }
        if (watched != control_) return false;
        switch (event->type()) {
            case QEvent::FocusOut: {
                // Another window made active leaves it the window's focus;
                // the menu bar only borrows it.
                QWidget* focus = control_->window()->focusWidget();
                if (auto* bar = qobject_cast<QMenuBar*>(focus)) {
                    menuBar_ = bar;
                    bar->installEventFilter(this);
                } else if (focus != control_) {
                    Leave();
                }
                return false;
            }
            case QEvent::WindowActivate:
                // Qt gives a window's focus back to a control only while it is enabled.
                if (control_->window()->focusWidget() == control_ && !control_->hasFocus())
                    FocusDisabled(control_, Qt::ActiveWindowFocusReason);
                return false;
            default:
                return Refused(event);
        }
    }

private:
    // The menu bar takes the focus for its keyboard navigation and, done,
    // gives it back to the control it took it from, which Qt refuses a
    // disabled control: the hold takes it back itself.
    static bool MayLetGo(QEvent::Type type) {
        return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease ||
               type == QEvent::FocusIn || type == QEvent::FocusOut;
    }

    void TakeBack() {
        if (!menuBar_) return;
        QWidget* focus = control_->window()->focusWidget();
        if (focus == menuBar_ && (menuBar_->activeAction() || QApplication::activePopupWidget())) return;
        menuBar_->removeEventFilter(this);
        const bool backFromMenuBar = focus == menuBar_;
        menuBar_ = nullptr;
        if (backFromMenuBar) {
            FocusDisabled(control_, Qt::MenuBarFocusReason);
        } else if (focus != control_) {
            Leave();  // the operator moved on from the menu bar
        }
    }

    QWidget* control_;
    QPointer<QMenuBar> menuBar_;
};

void Hold(QWidget* control) {
    new HeldControl(control);
    Disable(control);
}

HeldControl* HeldOf(const QWidget* control) {
    return control->findChild<HeldControl*>(QLatin1String(kHeldName), Qt::FindDirectChildrenOnly);
}

}  // namespace

void EnableControl(QWidget* control, bool enabled, GreyedFor reason) {
    if (!control) return;
    control->setProperty(kGreyedForCommand, !enabled && reason == GreyedFor::Command);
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
                Hold(control);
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
    if (reason == GreyedFor::Command) return;  // never in the middle of a command
    QWidget* back = parked->control;
    if (!back->isEnabled()) return;  // greyed by an enclosing control still
    parked->control = nullptr;
    back->setFocus(Qt::OtherFocusReason);
}

bool UsableAfterCommand(const QWidget* control) {
    return control->isEnabled() || control->property(kGreyedForCommand).toBool();
}

void GiveFocus(QWidget* control) {
    if (control->isEnabled()) {
        control->setFocus(Qt::OtherFocusReason);
    } else if (UsableAfterCommand(control)) {
        FocusDisabled(control, Qt::OtherFocusReason);
        new HeldControl(control);
    }
}

}  // namespace uikit
