#pragma once
// How a camera's pages are made, shown and taken down. The pages live with
// the main window and its toolkit, so the window side supplies them and the
// camera model stays free of the toolkit.
#include <cstdint>

class clEachCamera;

class clCameraPages {
public:
    virtual ~clCameraPages() = default;
    virtual int32_t CreatePages(clEachCamera& camera) = 0;
    virtual int32_t DestroyPages(clEachCamera& camera) = 0;
    virtual void RefreshPages(clEachCamera& camera) = 0;
};
