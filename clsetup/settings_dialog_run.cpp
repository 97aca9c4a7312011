/*
 * Copies the caller's paths, setting and rate into a dialog, runs it modally and returns what it
 * then holds. The inputs go in before OnInitDialog, and the outcome is read only after RunModal
 * returns.
 */
#include "clsetup/settings_dialog_run.h"

#include "clsetup/cam_setting_dlg.h"
#include "clsetup/cl_settings.h"
#include "platform/text.h"
#include "uikit/gui_thread.h"
#include "uikit/modal_run.h"

namespace brevik {
SettingDialogOutcome RunSettingDialog(const char16_t* iniPath, const char16_t* section,
                                      const CLSettingParaW& current, int32_t bitsPerSecond,
                                      int32_t lockPort) {
    SettingDialogOutcome outcome;
    // Away from the GUI thread no dialog is built and the default outcome goes back, with end code
    // kEndNotShown.
    if (!uikit::OnGuiThread()) return outcome;

    CCamSettingDlg dialog;
    dialog.IniFile = platform::Utf16ToUtf8(iniPath);
    dialog.Section = platform::Utf16ToUtf8(section);
    dialog.SerPara.BitsPerSecond = bitsPerSecond;
    SetField(dialog.Setting.DllPath, FieldText(current.DllPath));
    dialog.Setting.SerialIndex = current.SerialIndex;
    dialog.LockPort = lockPort;
    dialog.OnInitDialog();
    outcome.endCode = uikit::RunModal(dialog) == uikit::kResultOk ? kEndOk : kEndCancel;
    outcome.bitsPerSecond = dialog.SerPara.BitsPerSecond;
    outcome.setting = dialog.Setting;
    return outcome;
}

}  // namespace brevik
