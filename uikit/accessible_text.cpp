/*
 * Keeps a factory in Qt's list for as long as an object lives, and answers the parts of the text
 * interface that are the same for each control with one selection and plain text.
 */
#include "uikit/accessible_text.h"

namespace uikit {

AccessibleFactoryInstall::AccessibleFactoryInstall(QAccessible::InterfaceFactory factory) : factory_(factory) {
    QAccessible::installFactory(factory_);
}

AccessibleFactoryInstall::~AccessibleFactoryInstall() { QAccessible::removeFactory(factory_); }

AccessibleTextWidget::AccessibleTextWidget(QWidget* widget) : QAccessibleWidget(widget, QAccessible::EditableText) {}

QAccessible::State AccessibleTextWidget::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    return state;
}

void* AccessibleTextWidget::interface_cast(QAccessible::InterfaceType type) {
    // The text interface is a second base class, so the cast must shift the pointer before it
    // becomes void*; a bare this could give Qt a wrong address.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// There is only one selection.
void AccessibleTextWidget::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

QString AccessibleTextWidget::attributes(int offset, int* startOffset, int* endOffset) const {
    // One font, one colour: no attributes of its own.
    *startOffset = *endOffset = offset;
    return {};
}

}  // namespace uikit
