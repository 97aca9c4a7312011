#pragma once
// One run of the Camera Link settings dialog for BrvkSettingDlgExW.
#include <cstdint>

#include "clsetup/brevik.h"

namespace brevik {

constexpr intptr_t kEndOk = 1;
constexpr intptr_t kEndCancel = 2;
constexpr intptr_t kEndNotShown = -1;

struct SettingDialogOutcome {
    intptr_t endCode = kEndNotShown;
    int32_t bitsPerSecond = 0;  // the confirmed rate (end code kEndOk)
    CLSettingParaW setting{};   // the confirmed library path and serial index
};

// Shows the dialog for the caller's setting and rate; lockPort nonzero keeps
// the library and serial index fixed.
SettingDialogOutcome RunSettingDialog(const char16_t* iniPath, const char16_t* section,
                                      const CLSettingParaW& current, int32_t bitsPerSecond,
                                      int32_t lockPort);

}  // namespace brevik
