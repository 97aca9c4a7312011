/*
 * Runs the settings dialog on a copy of the caller's record and writes the copy back only when the
 * dialog ends with OK. The runner is passed in, so the same steps work with ExecModal or with a
 * substitute.
 */
#include "setting_dialog_run.h"

#include "port_list.h"
#include "result_codes.h"
#include "settings_dialog.h"
#include "uikit/gui_thread.h"

namespace parvex {

namespace {

constexpr intptr_t kNotCreated = -1;

}  // namespace

intptr_t ExecModal(CCamSettingDlg& dialog) { return dialog.exec(); }

int SettingDlgEx(const char16_t* iniFile, const char16_t* section, const char16_t* currentPort,
                 COMportPara* para, intptr_t* endCode, int lockPort, const DialogRunner& run) {
    if (iniFile == nullptr || section == nullptr || currentPort == nullptr || para == nullptr ||
        endCode == nullptr) {
        return kMissingArgument;
    }
    // Has to come before the dialog is constructed, since Qt allows widgets only on the
    // application's thread.
    if (!uikit::OnGuiThread()) {
        *endCode = kNotCreated;
        return kDone;
    }
    CCamSettingDlg dialog;
    dialog.IniFile = QString::fromUtf16(iniFile);
    dialog.Section = QString::fromUtf16(section);
    dialog.LockPort = lockPort;
    dialog.CurrentPort = QString::fromUtf16(currentPort);
    dialog.Para = *para;
    // Reads the members set above, so it must follow them.
    dialog.OnInitDialog();
    *endCode = run(dialog);
    if (*endCode == CCamSettingDlg::kEndOk) {
        *para = dialog.Para;
        LastSelect = FindPortIndex(dialog.SelectedPort.toStdU16String());
    }
    return kDone;
}

}  // namespace parvex
