#include "uikit/kept_line_text.h"

#include <QEvent>
#include <QLineEdit>
#include <utility>

#include "uikit/field_text.h"
#include "uikit/line_edit_helper.h"

namespace uikit {
namespace {

const char kKeptTextName[] = "keptText";

// Screen readers edit a line edit's text whether it is enabled or not: while
// it is greyed, the text it had, or that the program shows meanwhile, comes
// back once the edit is done. Put back from within the change, the undoing
// would be told to screen readers before the change itself.
class KeptText final : public QObject {
public:
    explicit KeptText(QLineEdit* edit) : QObject(edit), edit_(edit), kept_(edit->text()) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (edit_->isEnabled() || ShowingText(edit_)) {
                kept_ = text;
            } else if (!std::exchange(refused_, true)) {
                QMetaObject::invokeMethod(this, &KeptText::PutBack, Qt::QueuedConnection);
            }
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Enabled again first, the field would take the refused text as the operator's.
        if (event->type() == QEvent::EnabledChange) PutBack();
        return false;
    }

private:
    void PutBack() {
        if (std::exchange(refused_, false)) ShowText(edit_, kept_);
    }

    QLineEdit* edit_;
    QString kept_;
    bool refused_ = false;
};

}  // namespace

void KeepText(QWidget* control) { GiveLineEditHelper<KeptText>(control, kKeptTextName); }

}  // namespace uikit
