#include "uikit/save_checked_file_dialog.h"

#include <QDir>
#include <QFileInfo>

#include "uikit/message_box.h"

namespace uikit {

void SaveCheckedFileDialog::accept() {
    if (acceptMode() == QFileDialog::AcceptSave) {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo info(files.first());
            if (!info.isDir() && !QFileInfo(info.absolutePath()).isDir()) {
                ShowInputError(this,
                               QStringLiteral("%1\nThe folder does not exist.")
                                   .arg(QDir::toNativeSeparators(info.absolutePath())),
                               windowTitle());
                return;
            }
        }
    }
    QFileDialog::accept();
}

}  // namespace uikit
