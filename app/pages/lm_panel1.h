#pragma once
// Control Panel: gain and offset per colour and per odd and even pixels,
// clock, video output, video shift, exposure mode and time, binning.
#include "app/pages/cam_page_base.h"

class CCamPage_LMPanel1 : public clCamPageBase {
    Q_OBJECT

public:
    explicit CCamPage_LMPanel1(QWidget* parent = nullptr);

    void ApplyCamera() override;
    void InitPage() override;
    int32_t UpdateControlState(intptr_t wParam, intptr_t lParam) override;

    void SetCaptions();
};
