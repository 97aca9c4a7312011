#pragma once
// Controls carry their decimal control id as objectName, so code and tests
// find them by the system's ids.
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

namespace uikit {

inline void SetControlId(QObject* control, int id) { control->setObjectName(QString::number(id)); }

// Gives a control its place in the parent and its id (0 leaves it
// nameless); returns it.
template <class Control>
Control* Place(Control* control, int id, const QRect& where) {
    control->setGeometry(where);
    if (id != 0) SetControlId(control, id);
    return control;
}

template <class T>
T* FindControl(const QObject* parent, int id) {
    return parent->findChild<T*>(QString::number(id));
}

}  // namespace uikit
