#include "uikit/field_text.h"

#include <QLineEdit>

namespace uikit {

bool ShowText(QLineEdit* field, const QString& text) {
    if (field->text() == text) return false;
    field->setText(text);
    return true;
}

}  // namespace uikit
