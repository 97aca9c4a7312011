#include "uikit/focus_parking.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPalette>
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

// What a control held for a command refuses: everything that would act on
// it. Tab and Backtab move the focus on, the operator's own move.
bool Refused(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// A focused control greyed for a command: drawn with its palette's greyed
// colours and refusing input until released. It tells nothing meanwhile,
// so that a press that reaches it by another way (a screen reader's action)
// acts on nothing either.
class HeldControl final : public QObject {
public:
    explicit HeldControl(QWidget* control)
        : QObject(control), control_(control), palette_(control->palette()),
          ownPalette_(control->testAttribute(Qt::WA_SetPalette)),
          wasBlocked_(control->blockSignals(true)) {
        setObjectName(QLatin1String(kHeldName));
        QPalette greyed = palette_;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto r = static_cast<QPalette::ColorRole>(role);
                greyed.setBrush(group, r, palette_.brush(QPalette::Disabled, r));
            }
        control->setPalette(greyed);
        control->installEventFilter(this);
    }

    // The control takes input again and looks as before; this goes.
    void Release() {
        control_->removeEventFilter(this);
        control_->blockSignals(wasBlocked_);
        // A palette of its own stays; an inherited one is inherited again.
        control_->setPalette(ownPalette_ ? palette_ : QPalette());
        setObjectName(QString());
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != control_) return false;
        if (event->type() == QEvent::FocusOut && control_->window()->focusWidget() != control_) {
            // The operator has moved on: greyed as any control without the focus.
            Release();
            control_->setEnabled(false);
            return false;
        }
        return Refused(event);
    }

private:
    QWidget* control_;
    QPalette palette_;
    bool ownPalette_;
    bool wasBlocked_;
};

HeldControl* HeldOf(const QWidget* control) {
    return control->findChild<HeldControl*>(QLatin1String(kHeldName), Qt::FindDirectChildrenOnly);
}

}  // namespace

void EnableControl(QWidget* control, bool enabled, GreyedFor reason) {
    if (!control) return;
    HeldControl* held = HeldOf(control);
    if (held && (enabled || reason != GreyedFor::Command)) {
        held->Release();
        held = nullptr;
    }
    QWidget* window = control->window();
    if (!enabled) {
        // The window's focus widget, which it keeps while another window is active.
        QWidget* focus = window->focusWidget();
        if (control != window && control->isEnabled() && HoldsFocus(control, focus)) {
            if (reason == GreyedFor::Command && focus == control) {
                if (!held) new HeldControl(control);
                return;
            }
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

bool IsGreyed(const QWidget* control) { return !control->isEnabled() || HeldOf(control); }

}  // namespace uikit
