#include "uikit/kept_line_text.h"

#include <QLineEdit>

#include "uikit/field_text.h"

namespace uikit {
namespace {

const char kKeptTextName[] = "keptText";

// Screen readers edit a line edit's text whether it is enabled or not: while
// it is greyed, the text it had, or that the program shows meanwhile, comes
// back at once.
class KeptText final : public QObject {
public:
    explicit KeptText(QLineEdit* edit) : QObject(edit), kept_(edit->text()) {
        setObjectName(QLatin1String(kKeptTextName));
        connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString& text) {
            if (edit->isEnabled() || ShowingText(edit)) {
                kept_ = text;
            } else {
                ShowText(edit, kept_);
            }
        });
    }

private:
    QString kept_;
};

}  // namespace

void KeepText(QWidget* control) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit && !edit->findChild<KeptText*>(QLatin1String(kKeptTextName), Qt::FindDirectChildrenOnly))
        new KeptText(edit);
}

}  // namespace uikit
