#pragma once
// Runs the communication settings dialog for the application core. On OK
// the time-outs go into the host record (in place, the interfaces read it)
// and the instance INI file, the chosen interface is stored by its bare
// name and applied. Returns uikit::kResultOk or kResultCancel; on Cancel
// nothing of the core changes.
class QWidget;
class clApplication;

int RunCommSettingDialog(clApplication& app, QWidget* parent = nullptr);
