#include "uikit/file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "uikit/service_slot.h"

namespace uikit {
namespace {

// Qt's own dialog lets a save name in a missing folder through; the system
// refuses it and keeps the dialog open.
class SaveFolderCheckedDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        if (acceptMode() == QFileDialog::AcceptSave) {
            const QStringList files = selectedFiles();
            if (!files.isEmpty()) {
                const QFileInfo info(files.first());
                if (!info.isDir() && !QFileInfo(info.absolutePath()).isDir()) {
                    QMessageBox::warning(this, windowTitle(),
                                         QStringLiteral("%1\nThe folder does not exist.")
                                             .arg(QDir::toNativeSeparators(info.absolutePath())));
                    return;
                }
            }
        }
        QFileDialog::accept();
    }
};

class QtFileChooser final : public FileChooser {
public:
    std::optional<QString> Choose(QWidget* parent, const FileChooserRequest& request) override {
        SaveFolderCheckedDialog dialog(parent, request.title, request.folder, request.filter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (request.open) {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setDefaultSuffix(request.defaultSuffix);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().first();
    }
};

QtFileChooser qtFileChooser;
ServiceSlot<FileChooser> slot(qtFileChooser);

}  // namespace

FileChooser& ActiveFileChooser() { return slot.Active(); }

FileChooser* InstallFileChooser(FileChooser* chooser) { return slot.Install(chooser); }

}  // namespace uikit
