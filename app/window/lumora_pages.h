#pragma once
// The pages of this program's camera: two control panels and the window's
// console page as tabs, the window's memory page below them.
#include "app/model/camera_pages.h"

class clLumoraPages final : public clCameraPages {
public:
    int32_t CreatePages(clEachCamera& camera) override;
    int32_t DestroyPages(clEachCamera& camera) override;
    void RefreshPages(clEachCamera& camera) override;
};

// The one instance; it holds no state of its own.
clLumoraPages& LumoraCameraPages();
