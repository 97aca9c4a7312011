/*
 * Drives a panel page from the tables given to its constructor: InitPage binds the controls and
 * sets their captions, ApplyCamera resolves the bindings again after a load and then refreshes the
 * controls through UpdateControlState.
 */
#include "app/pages/panel_page.h"

#include "uikit/wheel_guard.h"

// The page keeps views of the tables, not copies, so the arrays behind them must outlive it.
clPanelPage::clPanelPage(std::span<const clBindingRow> rows,
                         std::span<const char* const> valueSections,
                         std::span<const clCaption> captions, std::span<const clCaption> names,
                         QWidget* parent)
    : clCamPageBase(parent), rows_(rows), valueSections_(valueSections), captions_(captions), names_(names) {}

void clPanelPage::InitPage() {
    BindRows(rows_);
    SetCaptions();
    EnableToolTips();
    // The panel's controls exist by now: scrolling over them must change nothing.
    uikit::GuardComboWheel(this);
}

void clPanelPage::SetCaptions() {
    ApplyCaptions(captions_, names_);
}

void clPanelPage::ApplyCamera() {
    ResolveBindings(false);
    UpdateControlState(0, 0);
}

int32_t clPanelPage::UpdateControlState(intptr_t, intptr_t) {
    ApplyBusyState();
    bool anyEnabled = false;
    // One enabled section is enough to show all values. Without a camera, or with a section it
    // doesn't have, the item counts as not enabled.
    for (const char* section : valueSections_) {
        const clCamItem* item = Camera ? Camera->FindBySection(section) : nullptr;
        anyEnabled = anyEnabled || (item && item->Enable != 0);
    }
    if (anyEnabled) ShowCurrentValues();
    return 0;
}
