/*
 * Steps the number in a neighbouring line edit with two arrow buttons. Clicks, and the Up and Down
 * keys caught by the event filter on the edit, lead to Step, which reads the edit's text and hands
 * the new number to SetPos for clamping and display. SetRange does not adjust the current
 * position, so it belongs before SetPos.
 */
#include "clsetup/index_up_down.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/numbers.h"
#include "uikit/field_text.h"

namespace brevik {

IndexUpDown::IndexUpDown(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), buddy_(buddy), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        // Keeps the focus, and with it the keyboard, in the edit while the arrows are clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    buddy_->installEventFilter(this);
}

void IndexUpDown::SetRange(int low, int high) {
    low_ = low;
    high_ = high;
}

void IndexUpDown::SetPos(int pos) {
    pos_ = std::clamp(pos, low_, high_);
    uikit::ShowText(buddy_, QString::number(pos_));
}

void IndexUpDown::Step(int delta) {
    // The edit may hold a typed number; stepping starts from it.
    int64_t shown = platform::ParseLong(buddy_->text().toStdU16String(), 10);
    // Added in 64 bits and clamped before narrowing: 99 plus 1 stays 99, and a typed 150 stepped
    // down becomes 99, not 149.
    SetPos(static_cast<int>(std::clamp<int64_t>(shown + delta, low_, high_)));
}

void IndexUpDown::NameArrows(const QString& up, const QString& down) {
    up_->setAccessibleName(up);
    down_->setAccessibleName(down);
}

bool IndexUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Consumes the key, so the edit does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brevik
