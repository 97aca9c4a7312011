#include "setting_dialog_run.h"

#include <QApplication>
#include <QThread>

#include "port_list.h"
#include "result_codes.h"
#include "settings_dialog.h"

namespace parvex {

namespace {

constexpr intptr_t kNotCreated = -1;

// Widgets exist only on the thread of the process's QApplication.
bool CanShowDialog() {
    const QCoreApplication* app = QCoreApplication::instance();
    return qobject_cast<const QApplication*>(app) != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

intptr_t ExecModal(CCamSettingDlg& dialog) { return dialog.exec(); }

int SettingDlgEx(const char16_t* iniFile, const char16_t* section, const char16_t* currentPort,
                 COMportPara* para, intptr_t* endCode, int lockPort, const DialogRunner& run) {
    if (iniFile == nullptr || section == nullptr || currentPort == nullptr || para == nullptr ||
        endCode == nullptr) {
        return kMissingArgument;
    }
    if (!CanShowDialog()) {
        *endCode = kNotCreated;
        return kDone;
    }
    CCamSettingDlg dialog;
    dialog.IniFile = QString::fromUtf16(iniFile);
    dialog.Section = QString::fromUtf16(section);
    dialog.LockPort = lockPort;
    dialog.CurrentPort = QString::fromUtf16(currentPort);
    dialog.Para = *para;
    dialog.OnInitDialog();
    *endCode = run(dialog);
    if (*endCode == CCamSettingDlg::kEndOk) {
        *para = dialog.Para;
        LastSelect = FindPortIndex(dialog.SelectedPort.toStdU16String());
    }
    return kDone;
}

}  // namespace parvex
