#include "uikit/accessible_name.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>
#include <QScrollBar>

namespace uikit {

void LabelFor(QLabel* label, QWidget* control) {
    Q_ASSERT(label->parentWidget() == control->parentWidget());
    label->setBuddy(control);
}

void NameScrollBars(QAbstractScrollArea* area) {
    const QString name = AccessibleName(area);
    area->horizontalScrollBar()->setAccessibleName(name);
    area->verticalScrollBar()->setAccessibleName(name);
}

QString AccessibleName(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QString NameWithin(QWidget* control) {
    QString name = AccessibleName(control).simplified();
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A)))  // ':' or full-width '：'
        name = name.chopped(1).trimmed();
    return name;
}

}  // namespace uikit
