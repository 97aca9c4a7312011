#pragma once
// For tests: the controls of a window that a screen reader reaches, and the
// names it gives them.
#include <QAccessible>
#include <QString>
#include <QStringList>

class QWidget;

namespace uikit {

struct ReachableControls {
    int count = 0;         // shown controls, and objects that take the focus, hold a value or act
    QStringList unnamed;   // "<where>: <role>" of each of them without a name
    QStringList padded;    // "<where>: \"<name>\"" of each shown object named with blanks that align a
                           // caption: at an end, two together, or before a closing colon

    // "<window>: N reachable controls, none unnamed", or the unnamed ones
    // listed; then the padded ones, if any.
    QString Summary(const QString& window) const;
};

// Walks the accessible tree of window as a screen reader walks it: hidden
// objects and what they hold are left out.
ReachableControls ReachControls(QWidget& window);

// The relation's objects of the control, e.g. the labels that label it.
QList<QObject*> Related(QObject* control, QAccessible::Relation relation);

}  // namespace uikit
