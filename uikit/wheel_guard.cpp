/*
 * Installs one shared event filter on the combo boxes and sliders of a widget tree, so wheel
 * events reach them only while they have the focus.
 */
#include "uikit/wheel_guard.h"

#include <QComboBox>
#include <QEvent>
#include <QSlider>

namespace uikit {
namespace {

class ComboWheelFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* control = qobject_cast<QWidget*>(receiver);
        if (control == nullptr || control->hasFocus()) return false;
        // Ignoring the event while also filtering it lets Qt offer it to the parent, so a
        // surrounding scroll area still scrolls.
        event->ignore();
        return true;
    }
};

const char kFilterName[] = "comboWheelFilter";

void Guard(QWidget* control, QObject* filter) {
    // StrongFocus takes focus by Tab and click but not by wheel. Installing the same filter again
    // doesn't stack it.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(filter);
}

bool TakesWheel(QWidget* widget) {
    return qobject_cast<QComboBox*>(widget) != nullptr ||
           qobject_cast<QSlider*>(widget) != nullptr;
}

}  // namespace

void GuardComboWheel(QWidget* root) {
    // One filter per root, so a second call for widgets added later adds none.
    QObject* filter = root->findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly);
    if (filter == nullptr) {
        // Root owns the filter, which is deleted with it.
        filter = new ComboWheelFilter(root);
        filter->setObjectName(QLatin1String(kFilterName));
    }
    if (TakesWheel(root)) Guard(root, filter);
    for (QWidget* control : root->findChildren<QWidget*>())
        if (TakesWheel(control)) Guard(control, filter);
}

}  // namespace uikit
