/*
 * Adds a folder memory to the active file chooser. SetInitialDir puts the stored folder into the
 * request, and DoModal keeps the chosen path. SaveLastFolder then writes that path's folder under
 * the same section and key.
 */
#include "uikit/file_dialog_hlp.h"

#include "platform/ini.h"
#include "platform/paths.h"
#include "uikit/file_filter.h"
#include "uikit/modal_run.h"

namespace {
constexpr char kNoFolder[] = "@";
}

CFileDialogHlp::CFileDialogHlp(bool open, const QString& defaultExt, const QString& filter) {
    Dialog.open = open;
    if (!open) Dialog.defaultSuffix = defaultExt;
    Dialog.filter = uikit::QtFileFilter(filter);
}

int CFileDialogHlp::SetInitialDir(const std::string& defaultFolder) {
    const std::string stored = platform::IniReadString(IniPath, Section, Key, kNoFolder);
    // Only "@" selects defaultFolder; an empty stored value is used as it is.
    InitialDir = stored == kNoFolder ? defaultFolder : stored;
    Dialog.folder = QString::fromStdString(InitialDir);
    return 0;
}

int CFileDialogHlp::DoModal(QWidget* parent) {
    // Cleared first, so that a cancel after an earlier OK leaves no old path for SaveLastFolder.
    chosen_.clear();
    const std::optional<QString> path = uikit::ActiveFileChooser().Choose(parent, Dialog);
    if (!path || path->isEmpty()) return uikit::kResultCancel;
    chosen_ = *path;
    return uikit::kResultOk;
}

int CFileDialogHlp::SaveLastFolder() {
    if (chosen_.isEmpty()) return 1;
    // A failed write is not reported: the next use falls back to what the file holds.
    platform::IniWriteString(IniPath, Section, Key, platform::FolderOf(chosen_.toStdString()));
    return 0;
}
