#pragma once
// Control Panel-2: calibration (black, white, data reflect, level, mode),
// level correction (minimum, maximum, on or off), test pattern, line delay.
#include "app/pages/cam_page_base.h"

class CCamPage_LMPanel2 : public clCamPageBase {
    Q_OBJECT

public:
    explicit CCamPage_LMPanel2(QWidget* parent = nullptr);

    void ApplyCamera() override;
    void InitPage() override;
    int32_t UpdateControlState(intptr_t wParam, intptr_t lParam) override;

    void SetCaptions();
    // The calibration buttons ask the operator first.
    void OnCalibBlack(int32_t id);
    void OnCalibWhite(int32_t id);
    void OnDataReflect(int32_t id);
};
