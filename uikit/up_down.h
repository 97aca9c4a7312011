#pragma once
// An up-down control: two arrow buttons beside a buddy edit that step a
// position within a range, without wrapping. The buddy keeps whatever the
// operator types; the position is taken from its text when asked. Each step
// is offered to DeltaPos before it takes effect. The arrow buttons and the
// Up and Down keys in the buddy step by 1; an arrow held down repeats with
// growing steps. The mouse wheel does nothing.
#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QLineEdit;
class QTimer;
class QToolButton;

namespace uikit {

class UpDown : public QWidget {
    Q_OBJECT

public:
    UpDown(QLineEdit* buddy, QWidget* parent);

    void SetRange(int32_t low, int32_t high);
    int32_t Low() const { return low_; }
    int32_t High() const { return high_; }
    // Clamped to the range; the buddy shows it as a plain decimal number.
    void SetPos(int32_t pos);
    // The buddy's number when its text is a decimal number inside the range;
    // otherwise the last valid position.
    int32_t Pos();
    QLineEdit* Buddy() const { return buddy_; }
    // What screen readers call the arrows, which show no text ("Gain up").
    void NameArrows(const QString& up, const QString& down);

    // One step from the position the buddy gives: offered to DeltaPos, then
    // taken and clamped to the range unless DeltaPos refused it.
    void Step(int32_t delta);

    // Asked with the position before the step and the step; true refuses it.
    std::function<bool(int32_t pos, int32_t delta)> DeltaPos;

    // The step of an arrow that has been held down for heldMs.
    static int32_t HeldStep(int64_t heldMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(int32_t direction);
    void Repeat();
    void Release();

    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    QTimer* repeat_;
    QElapsedTimer held_;
    int32_t direction_ = 0;
    int32_t low_ = 0;
    int32_t high_ = 100;
    int32_t pos_ = 0;
};

}  // namespace uikit
