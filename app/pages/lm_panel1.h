#pragma once
// Control Panel: gain and offset per colour and per odd and even pixels,
// clock, video output, video shift, exposure mode and time, binning.
#include "app/pages/panel_page.h"

class CCamPage_LMPanel1 : public clPanelPage {
    Q_OBJECT

public:
    explicit CCamPage_LMPanel1(QWidget* parent = nullptr);
};
