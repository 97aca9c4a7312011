#pragma once
// Places a page's controls in dialog units of the page's font, each with
// its control id (an id of 0 leaves a static label nameless). Controls are
// stacked in creation order, so group boxes come first; edits, lists, check
// boxes and buttons are tab stops, labels, group boxes and up-downs are not.
// A label that stands for a control is tied to it (uikit::LabelFor).
#include <QString>
#include <cstdint>

#include "uikit/dialog_units.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace uikit {
class UpDown;
}

class PageLayout {
public:
    explicit PageLayout(QWidget* page);

    const uikit::DialogUnits& Units() const { return du_; }

    QGroupBox* Group(int32_t id, int x, int y, int width, int height);
    QLabel* Label(int32_t id, const QString& text, int x, int y, int width);
    QLineEdit* Edit(int32_t id, int x, int y, int width);
    uikit::UpDown* UpDown(int32_t id, QLineEdit* buddy, int x, int y);
    QPushButton* Button(int32_t id, int x, int y, int width);
    QComboBox* List(int32_t id, int x, int y, int width);
    QCheckBox* Check(int32_t id, int x, int y, int width);
    // An edit, its up-down and a Send button side by side from x; returns
    // the edit.
    QLineEdit* SpinRow(int32_t editId, int32_t upDownId, int32_t sendId, int x, int y, int editWidth,
                       int sendWidth);

private:
    QWidget* page_;
    uikit::DialogUnits du_;
};
