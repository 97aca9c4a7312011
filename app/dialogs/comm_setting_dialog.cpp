/*
 * Carries an accepted dialog's values into the core in a fixed order: host record, INI file,
 * selected interface, and last the call that puts that interface to use. A result other than OK
 * returns before the first of these writes.
 */
#include "app/dialogs/comm_setting_dialog.h"

#include "app/core/application.h"
#include "app/dialogs/cam_sel_dlg.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "uikit/modal_run.h"

int RunCommSettingDialog(clApplication& app, QWidget* parent) {
    CCamSelDlg dialog(app, parent);
    const int result = uikit::RunModal(dialog);
    if (result != uikit::kResultOk) return result;

    app.HostInfo.FirstRecvTimeout = dialog.FirstRecvTimeout;
    app.HostInfo.NextRecvTimeout = dialog.NextRecvTimeout;
    app.HostInfo.SendTimeout = dialog.SendTimeout;
    // Write failures are not reported: the values then hold for this run.
    platform::IniWriteString(app.IniPath, "LUMX_Timeouts", "First Recv",
                             platform::StrPrintf("%u", dialog.FirstRecvTimeout));
    platform::IniWriteString(app.IniPath, "LUMX_Timeouts", "Next Recv",
                             platform::StrPrintf("%u", dialog.NextRecvTimeout));
    platform::IniWriteString(app.IniPath, "LUMX_Timeouts", "Send",
                             platform::StrPrintf("%u", dialog.SendTimeout));

    app.SelectedInterface = dialog.Selection;
    // The index needs no check here: OK stays disabled while Selection is -1, so an accepted
    // dialog names an entry of the list.
    const PlugInIF* chosen = app.Interfaces[static_cast<size_t>(dialog.Selection)];
    platform::IniWriteString(app.IniPath, app.CommSection, "SelectInterface",
                             platform::Utf16ToUtf8(platform::Utf16FromNullable(chosen->GetInterfaceName())));
    // Comes after SelectedInterface is set, because it works on the interface selected there.
    app.ApplyInterface();
    return result;
}
