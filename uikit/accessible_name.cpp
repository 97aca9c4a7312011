#include "uikit/accessible_name.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>
#include <QScrollBar>

namespace uikit {

namespace {

// The caption as a screen reader should speak it: the blanks that align it
// on screen (at its ends, in runs between its words, before the colon that
// closes it) would be spoken, or read out as "blank", or shown on a
// braille line.
QString SpokenCaption(const QString& caption) {
    QString name = caption.simplified();
    const qsizetype colon = name.size() - 1;
    if (colon > 0 && (name[colon] == QLatin1Char(':') || name[colon] == QChar(0xFF1A)) &&  // or full-width '：'
        name[colon - 1] == QLatin1Char(' '))
        name.remove(colon - 1, 1);
    return name;
}

void NameByCaption(QLabel* label) {
    const QString name = SpokenCaption(label->text());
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
    button->setAccessibleName(SpokenCaption(caption));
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
