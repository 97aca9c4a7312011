#pragma once
// The strip below the main window's tabs with the camera's memory commands:
// Memory dump, Load, Save and Factory default. Its sections depend on
// MemoryKind, so every ApplyCamera binds the buttons anew.
#include "app/pages/cam_page_base.h"

class CCamPage_CamMemory : public clCamPageBase {
    Q_OBJECT

public:
    explicit CCamPage_CamMemory(QWidget* parent = nullptr);

    void ApplyCamera() override;
    void InitPage() override;
    int32_t UpdateControlState(intptr_t wParam, intptr_t lParam) override;

    void SetCaptions();
    // Load, Save and Factory default ask the operator first.
    void OnMemoryLoad(int32_t id);
    void OnMemorySave(int32_t id);
    void OnMemoryInitialize(int32_t id);
};
