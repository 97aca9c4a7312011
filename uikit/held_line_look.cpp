/*
 * An event filter on the line edit waits for EnabledChange. Disabled with the focus, the edit has
 * its selection and read-only state saved and its look cleared; enabled again, it gets them back.
 * held_ pairs the two steps: a second hold can't overwrite the saved state, and a release without
 * a hold changes nothing.
 */
#include "uikit/held_line_look.h"

#include <QEvent>
#include <QLineEdit>
#include <utility>

#include "uikit/line_edit_helper.h"

namespace uikit {
namespace {

const char kHeldLookName[] = "heldLook";

class HeldLook final : public QObject {
public:
    explicit HeldLook(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::EnabledChange) return false;
        if (edit_->isEnabled()) {
            Release();
        } else if (edit_->hasFocus()) {
            Hold();
        }
        return false;
    }

private:
    void Hold() {
        if (std::exchange(held_, true)) return;
        // A read-only line edit draws no caret.
        readOnly_ = edit_->isReadOnly();
        edit_->setReadOnly(true);
        text_ = edit_->text();
        start_ = edit_->selectionStart();
        length_ = edit_->selectionLength();
        // With characters 1 and 2 selected, a caret at 1 means the selection was made backward, at
        // 3 forward.
        backward_ = edit_->cursorPosition() == start_;
        edit_->deselect();
    }

    void Release() {
        if (!std::exchange(held_, false)) return;
        edit_->setReadOnly(readOnly_);
        // start_ is -1 when nothing was selected, and a selection made since then wins over the
        // saved one.
        if (start_ < 0 || edit_->text() != text_ || edit_->hasSelectedText()) return;
        // As the operator left it: the caret at the end where it was.
        if (backward_) {
            // The negative length puts the caret at the front: start 1 and length 2 become
            // setSelection(3, -2), caret at 1.
            edit_->setSelection(start_ + length_, -length_);
        } else {
            edit_->setSelection(start_, length_);
        }
    }

    QLineEdit* edit_;
    bool held_ = false;
    bool readOnly_ = false;
    QString text_;
    int start_ = -1;
    int length_ = 0;
    bool backward_ = false;
};

}  // namespace

void KeepHeldLook(QWidget* control) { GiveLineEditHelper<HeldLook>(control, kHeldLookName); }

}  // namespace uikit
