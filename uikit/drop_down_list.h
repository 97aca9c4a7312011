#pragma once
// A drop-down list that opens only while it is enabled: Qt opens a disabled
// combo box's list for a screen reader's ShowMenu, and a pick there would
// act on a control the operator can't use.
#include <QComboBox>

namespace uikit {

class DropDownList : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    void showPopup() override;
};

}  // namespace uikit
