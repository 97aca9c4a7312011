#pragma once
// Controls carry their decimal control id as objectName, so code and tests
// find them by the system's ids.
#include <QObject>
#include <QString>

namespace uikit {

inline void SetControlId(QObject* control, int id) { control->setObjectName(QString::number(id)); }

template <class T>
T* FindControl(const QObject* parent, int id) {
    return parent->findChild<T*>(QString::number(id));
}

}  // namespace uikit
