#pragma once
// An up-down control attached to a number edit: its arrows and the Up and
// Down keys in the edit step the number within the range and write it back
// to the edit (decimal, no thousands separator).
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace brevik {

class IndexUpDown : public QWidget {
public:
    IndexUpDown(QLineEdit* buddy, QWidget* parent);

    void SetRange(int low, int high);
    int Low() const { return low_; }
    int High() const { return high_; }
    // Clamped to the range; the edit shows the new position.
    void SetPos(int pos);
    int Pos() const { return pos_; }
    // One step up (+1) or down (-1) from the number the edit shows.
    void Step(int delta);
    // What screen readers call the arrows, which show no text.
    void NameArrows(const QString& up, const QString& down);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int low_ = 0;
    int high_ = 100;
    int pos_ = 0;
};

}  // namespace brevik
