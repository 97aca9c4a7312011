/*
 * Turns arrow presses and the Up and Down keys into steps on a number held as text in the buddy
 * edit. Both routes end in Step, which reads the position back from the text, asks DeltaPos, and
 * writes the clamped result through SetPos. A single timer drives a held arrow: Press starts it,
 * Repeat takes further steps, and Release stops it.
 */
#include "uikit/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/numbers.h"
#include "uikit/field_text.h"

namespace uikit {
namespace {

// An arrow held down repeats after this long, then at this interval.
constexpr int kFirstRepeatMs = 500;
constexpr int kRepeatMs = 50;

}  // namespace

UpDown::UpDown(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent),
      buddy_(buddy),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)),
      repeat_(new QTimer(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        connect(button, &QToolButton::released, this, [this] { Release(); });
    }
    // Clicking an arrow leaves the keyboard focus where it was, so the operator can go on typing
    // in the buddy.
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::pressed, this, [this] { Press(1); });
    connect(down_, &QToolButton::pressed, this, [this] { Press(-1); });
    connect(repeat_, &QTimer::timeout, this, [this] { Repeat(); });
    buddy_->installEventFilter(this);
}

void UpDown::SetRange(int32_t low, int32_t high) {
    low_ = low;
    high_ = high;
}

void UpDown::SetPos(int32_t pos) {
    // Bounds given the wrong way round are still a range.
    pos_ = std::clamp(pos, std::min(low_, high_), std::max(low_, high_));
    ShowText(buddy_, QString::number(pos_));
}

void UpDown::NameArrows(const QString& up, const QString& down) {
    up_->setAccessibleName(up);
    down_->setAccessibleName(down);
}

// The text must parse to its last character and lie in range before it replaces pos_. With a range
// of 0 to 100 and pos_ at 40, "500" gives 40.
int32_t UpDown::Pos() {
    const std::u16string text = buddy_->text().toStdU16String();
    size_t used = 0;
    const int32_t value = platform::ParseLong(text, 10, &used);
    if (used > 0 && used == text.size() && value >= std::min(low_, high_) &&
        value <= std::max(low_, high_))
        pos_ = value;
    return pos_;
}

void UpDown::Step(int32_t delta) {
    const int32_t pos = Pos();
    if (DeltaPos && DeltaPos(pos, delta)) return;
    // The sum is 64-bit so a step near the int32_t limits can't overflow before the clamp: 98 plus
    // 20 in 0 to 100 gives 100.
    const int64_t next =
        std::clamp<int64_t>(int64_t{pos} + delta, std::min(low_, high_), std::max(low_, high_));
    if (next != pos) SetPos(static_cast<int32_t>(next));
}

int32_t UpDown::HeldStep(int64_t heldMs) {
    if (heldMs < 2000) return 1;
    if (heldMs < 5000) return 5;
    return 20;
}

void UpDown::Press(int32_t direction) {
    direction_ = direction;
    held_.start();
    Step(direction);
    repeat_->start(kFirstRepeatMs);
}

// A held arrow steps by direction times HeldStep, so Down after 3000 ms gives -5.
void UpDown::Repeat() {
    if (!isEnabled() || !(direction_ > 0 ? up_ : down_)->isDown()) {
        Release();
        return;
    }
    repeat_->setInterval(kRepeatMs);
    Step(direction_ * HeldStep(held_.elapsed()));
}

void UpDown::Release() {
    repeat_->stop();
    direction_ = 0;
}

// Returning true keeps the key from the edit; while this control is disabled, the key passes
// through.
bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace uikit
