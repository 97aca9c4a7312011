/*
 * Puts a camera's tabs into the window, applies the camera to them again after a load, and takes
 * them out at the end. DestroyPages finds the pages by position, so its order and types have to
 * mirror those of CreatePages. The console and memory pages are members of the window and are not
 * deleted here.
 */
#include "app/window/lumora_pages.h"

#include "app/controls/app_text.h"
#include "app/model/camera_model.h"
#include "app/pages/lm_panel1.h"
#include "app/pages/lm_panel2.h"
#include "app/window/cam_ctrl_dlg.h"

namespace {

template <class Page>
void AddTab(clEachCamera& camera, CCamCtrlDlg& window, Page* page, int caption) {
    // Both links are set before AddPage, so the page has them by the time the tab control takes
    // it.
    page->Camera = &camera;
    page->MainDlg = &window;
    window.TabCtrl->AddPage(page, AppText(caption));
}

// Takes the tab's page back and deletes it when it is of the expected kind;
// any other page stays with its owner.
template <class Page>
void RemoveOwnedTab(CCamCtrlDlg& window, int index) {
    TabPage* page = window.TabCtrl->RemovePage(index);
    delete dynamic_cast<Page*>(page);
}

}  // namespace

clLumoraPages& LumoraCameraPages() {
    static clLumoraPages pages;
    return pages;
}

int32_t clLumoraPages::CreatePages(clEachCamera& camera) {
    CCamCtrlDlg* window = camera.MainDialog;
    if (!window || !window->TabCtrl) return 0;
    AddTab(camera, *window, new CCamPage_LMPanel1, 10);
    AddTab(camera, *window, new CCamPage_LMPanel2, 84);
    AddTab(camera, *window, &window->ConsolePage, 11);
    window->TabCtrl->setCurrentIndex(0);
    window->TabCtrl->ActivatePage();
    window->MemoryPage.Camera = &camera;
    MemoryKind = 0;
    return 0;
}

void clLumoraPages::RefreshPages(clEachCamera& camera) {
    CCamCtrlDlg* window = camera.MainDialog;
    if (!window || !window->TabCtrl || window->TabCtrl->Pages.isEmpty()) return;
    for (TabPage* page : window->TabCtrl->Pages)
        if (auto* camPage = dynamic_cast<clCamPageBase*>(page)) camPage->ApplyCamera();
    window->MemoryPage.ApplyCamera();
}

int32_t clLumoraPages::DestroyPages(clEachCamera& camera) {
    CCamCtrlDlg* window = camera.MainDialog;
    if (!window || !window->TabCtrl) return 0;
    // With 3 tabs, index 2 is the console, 1 the CCamPage_LMPanel2 and 0 the CCamPage_LMPanel1.
    // Going from the end keeps the lower indexes valid.
    const int n = static_cast<int>(window->TabCtrl->Pages.size());
    if (n == 0) return 0;
    window->TabCtrl->RemovePage(n - 1);  // the console page stays with the window
    if (n >= 2) RemoveOwnedTab<CCamPage_LMPanel2>(*window, n - 2);
    if (n >= 3) RemoveOwnedTab<CCamPage_LMPanel1>(*window, n - 3);
    return 0;
}
