#pragma once
// Control Panel-2: calibration (black, white, data reflect, level, mode),
// level correction (minimum, maximum, on or off), test pattern, line delay.
#include "app/pages/panel_page.h"

class CCamPage_LMPanel2 : public clPanelPage {
    Q_OBJECT

public:
    explicit CCamPage_LMPanel2(QWidget* parent = nullptr);
    // The calibration buttons ask the operator first.
    void OnCalibBlack(int32_t id);
    void OnCalibWhite(int32_t id);
    void OnDataReflect(int32_t id);
};
