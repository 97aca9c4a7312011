#include "uikit/wheel_guard.h"

#include <QComboBox>
#include <QEvent>

namespace uikit {
namespace {

class ComboWheelFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* combo = qobject_cast<QComboBox*>(receiver);
        if (combo == nullptr || combo->hasFocus()) return false;
        event->ignore();
        return true;
    }
};

const char kFilterName[] = "comboWheelFilter";

void Guard(QComboBox* combo, QObject* filter) {
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->installEventFilter(filter);
}

}  // namespace

void GuardComboWheel(QWidget* root) {
    // One filter per root, so a second call for widgets added later adds none.
    QObject* filter = root->findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly);
    if (filter == nullptr) {
        filter = new ComboWheelFilter(root);
        filter->setObjectName(QLatin1String(kFilterName));
    }
    if (auto* combo = qobject_cast<QComboBox*>(root)) Guard(combo, filter);
    for (QComboBox* combo : root->findChildren<QComboBox*>()) Guard(combo, filter);
}

}  // namespace uikit
