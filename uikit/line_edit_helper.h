#pragma once
// A helper object that a line edit keeps as a named child: made once, found
// again by its name, and gone with the line edit.
#include <QLatin1String>
#include <QLineEdit>

namespace uikit {

// Gives the control, when it is a line edit, a Helper(edit) named name,
// unless it has one already.
template <class Helper>
void GiveLineEditHelper(QWidget* control, const char* name) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit || edit->findChild<Helper*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) return;
    (new Helper(edit))->setObjectName(QLatin1String(name));
}

}  // namespace uikit
