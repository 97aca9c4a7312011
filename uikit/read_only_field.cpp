#include "uikit/read_only_field.h"

#include <QFontMetrics>

#include "uikit/read_only_field_accessible.h"

namespace uikit {

ReadOnlyField::ReadOnlyField(QWidget* parent) : QLineEdit(parent) {
    InstallReadOnlyFieldAccessible();
    setReadOnly(true);
}

QRect ReadOnlyField::CharacterRect(int offset) const {
    const QString shown = text();
    if (offset < 0 || offset >= shown.size()) return {};
    // The caret's place is the one the field gives; a character lies the
    // advance of the text between them away from it.
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    const int caretAt = cursorPosition();
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(caretAt));
    const int width = qMax(1, metrics.horizontalAdvance(shown.mid(offset, 1)));
    return QRect(x, caret.center().y() - metrics.height() / 2, width, metrics.height());
}

}  // namespace uikit
