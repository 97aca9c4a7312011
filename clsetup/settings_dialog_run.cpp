#include "clsetup/settings_dialog_run.h"

namespace brevik {

SettingDialogOutcome RunSettingDialog(const char16_t*, const char16_t*, const CLSettingParaW&,
                                      int32_t, int32_t) {
    return {};
}

}  // namespace brevik
