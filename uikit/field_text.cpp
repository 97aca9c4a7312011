#include "uikit/field_text.h"

#include <QLineEdit>

namespace uikit {

void ShowText(QLineEdit* field, const QString& text) {
    if (field->text() != text) field->setText(text);
}

}  // namespace uikit
