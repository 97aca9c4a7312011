/*
 * Turns a request into a modal Qt file dialog and hands back the picked path, or nothing on
 * cancel. Callers get the chooser through a slot that starts with the Qt one. Installing another
 * there redirects every later ActiveFileChooser call.
 */
#include "uikit/file_chooser.h"

#include "uikit/modal_run.h"
#include "uikit/save_checked_file_dialog.h"
#include "uikit/service_slot.h"

namespace uikit {
namespace {

class QtFileChooser final : public FileChooser {
public:
    std::optional<QString> Choose(QWidget* parent, const FileChooserRequest& request) override {
        SaveCheckedFileDialog dialog(parent, request.title, request.folder, request.filter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The program's filter texts name their patterns already.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        if (request.open) {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            // For a save, "report" with the suffix "txt" comes back as "report.txt".
            dialog.setDefaultSuffix(request.defaultSuffix);
        }
        // An OK without a file counts as a cancel, so first() below never meets an empty list.
        if (RunModal(dialog) != kResultOk || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().first();
    }
};

QtFileChooser qtFileChooser;
// Defined after the chooser it is given, since construction follows definition order.
ServiceSlot<FileChooser> slot(qtFileChooser);

}  // namespace

FileChooser& ActiveFileChooser() { return slot.Active(); }

FileChooser* InstallFileChooser(FileChooser* chooser) { return slot.Install(chooser); }

}  // namespace uikit
