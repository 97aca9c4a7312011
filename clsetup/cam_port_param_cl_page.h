#pragma once
// The child page of the Camera Link settings dialog with the rate list.
#include <QWidget>
#include <cstdint>

#include "clsetup/brevik.h"

class QComboBox;
class QLabel;

namespace brevik {

class CCamPortParamCLPage : public QWidget {
public:
    explicit CCamPortParamCLPage(QWidget* parent);

    void OnInitDialog();
    // BitsPerSecond of para := the number the selected item begins with;
    // kept without a selection. Nothing when para is null.
    void GetParam(CLSerPara* para) const;

    int32_t EnableItem = 0;  // bit 0: the rate list is enabled
    QComboBox* RateCombo;

private:
    QLabel* rateLabel_;
};

}  // namespace brevik
