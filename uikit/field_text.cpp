#include "uikit/field_text.h"

#include <QLineEdit>
#include <utility>

namespace uikit {
namespace {

// Fields are shown on the window's thread alone.
const QLineEdit* showing = nullptr;

}  // namespace

bool ShowText(QLineEdit* field, const QString& text) {
    if (field->text() == text) return false;
    const QLineEdit* outer = std::exchange(showing, field);
    field->setText(text);
    showing = outer;
    return true;
}

bool ShowingText(const QLineEdit* field) { return showing == field; }

}  // namespace uikit
