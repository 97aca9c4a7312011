#include "uikit/tests/reachable_controls.h"

#include <QAccessibleActionInterface>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <iterator>

namespace uikit {
namespace {

// The kinds of control, which a screen reader names also while disabled
// (when they neither take the focus nor act).
constexpr QAccessible::Role kControlRoles[] = {
    QAccessible::PushButton, QAccessible::CheckBox,   QAccessible::RadioButton, QAccessible::ComboBox,
    QAccessible::EditableText, QAccessible::SpinBox,  QAccessible::Slider,      QAccessible::ScrollBar,
    QAccessible::PageTab,    QAccessible::MenuItem,   QAccessible::ButtonMenu,  QAccessible::ButtonDropDown,
};

// A screen reader stops at a control, and at any object that takes the
// focus, holds a value (a number, a text to edit) or does something when
// asked.
bool Reachable(QAccessibleInterface& object) {
    const QAccessible::State state = object.state();
    if (state.focusable || object.valueInterface() || object.editableTextInterface()) return true;
    if (std::find(std::begin(kControlRoles), std::end(kControlRoles), object.role()) != std::end(kControlRoles))
        return true;
    const QAccessibleActionInterface* actions = object.actionInterface();
    return actions && !actions->actionNames().isEmpty();
}

// A screen reader says the object's name; of an empty table cell, the
// heading of its column.
bool Named(QAccessibleInterface& object) {
    if (!object.text(QAccessible::Name).trimmed().isEmpty()) return true;
    // The table's own words for the column: the heading cells Qt hands out
    // are made anew on every question and left to the asker.
    QAccessibleTableCellInterface* cell = object.tableCellInterface();
    QAccessibleInterface* table = cell ? cell->table() : nullptr;
    QAccessibleTableInterface* columns = table ? table->tableInterface() : nullptr;
    return columns && !columns->columnDescription(cell->columnIndex()).trimmed().isEmpty();
}

// A screen reader speaks the blanks that align a caption on screen: at an
// end, two or more together, or one before a closing colon.
bool Padded(const QString& name) {
    static const QRegularExpression aligning(QStringLiteral(R"([ \t\x{3000}]{2}|[ \t\x{3000}][:\x{FF1A}]$)"));
    return name != name.trimmed() || name.contains(aligning);
}

QString RoleName(QAccessible::Role role) {
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// The object's name, or where it sits under its nearest named object.
QString Where(QAccessibleInterface& object, const QString& parentWhere, int index) {
    if (QObject* o = object.object(); o && !o->objectName().isEmpty()) return o->objectName();
    return parentWhere + QLatin1Char('/') + QString::number(index);
}

void Walk(QAccessibleInterface& object, const QString& where, ReachableControls& found) {
    if (object.state().invisible) return;
    if (const QString name = object.text(QAccessible::Name); Padded(name))
        found.padded << where + QStringLiteral(": \"") + name + QLatin1Char('"');
    if (Reachable(object)) {
        ++found.count;
        if (!Named(object))
            found.unnamed << where + QStringLiteral(": ") + RoleName(object.role());
    }
    for (int i = 0; i < object.childCount(); ++i)
        if (QAccessibleInterface* child = object.child(i)) Walk(*child, Where(*child, where, i), found);
}

}  // namespace

QString ReachableControls::Summary(const QString& window) const {
    QString summary = QStringLiteral("%1: %2 reachable controls, ").arg(window).arg(count);
    if (unnamed.isEmpty())
        summary += QStringLiteral("none unnamed");
    else
        summary += QStringLiteral("%1 unnamed:\n  ").arg(unnamed.size()) + unnamed.join(QStringLiteral("\n  "));
    if (!padded.isEmpty())
        summary += QStringLiteral("\n%1 named with aligning blanks:\n  ").arg(padded.size()) +
                   padded.join(QStringLiteral("\n  "));
    return summary;
}

ReachableControls ReachControls(QWidget& window) {
    ReachableControls found;
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window))
        Walk(*root, window.objectName(), found);
    return found;
}

QList<QObject*> Related(QObject* control, QAccessible::Relation relation) {
    QList<QObject*> related;
    if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(control))
        for (const auto& [other, kind] : found->relations(relation))
            if (other && other->object()) related << other->object();
    return related;
}

}  // namespace uikit
