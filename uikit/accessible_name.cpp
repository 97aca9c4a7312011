#include "uikit/accessible_name.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>
#include <QScrollBar>

namespace uikit {

namespace {

// A screen reader would otherwise speak the blanks, or say "blank".
void NameByCaption(QLabel* label) {
    const QString name = label->text().trimmed();
    label->setAccessibleName(name);
    if (QWidget* control = label->buddy()) control->setAccessibleName(name);
}

}  // namespace

void LabelFor(QLabel* label, QWidget* control) {
    Q_ASSERT(label->parentWidget() == control->parentWidget());
    label->setBuddy(control);
}

void ShowCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    NameByCaption(label);
}

void ShowCaption(QAbstractButton* button, const QString& caption) {
    button->setText(caption);
    button->setAccessibleName(caption.trimmed());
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
