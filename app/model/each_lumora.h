#pragma once
// The camera class of this program: 32 fixed sections and a settings text
// body of 25 of them.
#include "app/model/camera_model.h"
#include "app/model/camera_pages.h"

class clEachLumora : public clEachCamera {
public:
    clEachLumora() = default;
    ~clEachLumora() override;

    bool OnReceiveLine(std::string_view line) override;
    int32_t Reserved() override;
    void LoadCameraFile(const std::string& path) override;
    // Through Pages; without them (no window) there is nothing to do.
    int32_t CreatePages() override;
    int32_t DestroyPages() override;
    void RefreshPages() override;
    int32_t WriteSettingText(std::string& out, const TextLookup& text) override;
    int32_t OnExtraCommand(int32_t a, int32_t b) override;

    // The window side's pages of this camera; not owned.
    clCameraPages* Pages = nullptr;

    // The sections a Camera Setting File is read with, in reading order.
    static const char* const kSections[32];
};
