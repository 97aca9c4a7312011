/*
 * Checks the folder of a save name before QFileDialog's own accept() runs. Returning without
 * calling the base leaves the dialog open, so the operator can correct the name after the message.
 */
#include "uikit/save_checked_file_dialog.h"

#include <QDir>
#include <QFileInfo>

#include "platform/language.h"
#include "uikit/message_box.h"

namespace uikit {
namespace {

// The system's own dialog speaks the language of the desktop.
QString MissingFolderText() {
    return platform::UserUiLanguage() == platform::kLangJapanese
               ? QStringLiteral("フォルダーが存在しません。")
               : QStringLiteral("The folder does not exist.");
}

}  // namespace

void SaveCheckedFileDialog::accept() {
    if (acceptMode() == QFileDialog::AcceptSave) {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo info(files.first());
            // For /data/none/a.ini the folder tested is /data/none. A name that is itself an
            // existing folder is left to QFileDialog, as is an empty selection.
            if (!info.isDir() && !QFileInfo(info.absolutePath()).isDir()) {
                ShowInputError(this,
                               QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(info.absolutePath()),
                                                            MissingFolderText()),
                               windowTitle());
                return;
            }
        }
    }
    QFileDialog::accept();
}

}  // namespace uikit
