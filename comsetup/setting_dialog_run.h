#pragma once
// One run of the COM port settings dialog for ParvexSettingDlgExW.
#include <cstdint>
#include <functional>

#include "parvex.h"

namespace parvex {

class CCamSettingDlg;

// Shows the built dialog and returns its end code.
using DialogRunner = std::function<intptr_t(CCamSettingDlg&)>;
intptr_t ExecModal(CCamSettingDlg& dialog);

// 3 when a pointer is null. Else 0, with *endCode 1 OK, 2 cancel, or -1 when
// the dialog can't be shown (no QApplication, or not on its thread); only on
// OK are the record and LastSelect updated.
int SettingDlgEx(const char16_t* iniFile, const char16_t* section, const char16_t* currentPort,
                 COMportPara* para, intptr_t* endCode, int lockPort, const DialogRunner& run);

}  // namespace parvex
