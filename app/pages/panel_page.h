#pragma once
// What the two control panels share: bindings made once from a table when
// the page is created, captions from a table, the items resolved after every
// load, and the current values shown while one of the panel's value sections
// is an enabled item.
#include <span>

#include "app/pages/cam_page_base.h"

class clPanelPage : public clCamPageBase {
    Q_OBJECT

public:
    void ApplyCamera() override;
    void InitPage() override;
    int32_t UpdateControlState(intptr_t wParam, intptr_t lParam) override;

    void SetCaptions();

protected:
    // names: values that no label stands for, named by a text (ApplyCaptions).
    clPanelPage(std::span<const clBindingRow> rows, std::span<const char* const> valueSections,
                std::span<const clCaption> captions, std::span<const clCaption> names, QWidget* parent);

private:
    std::span<const clBindingRow> rows_;
    std::span<const char* const> valueSections_;
    std::span<const clCaption> captions_;
    std::span<const clCaption> names_;
};
