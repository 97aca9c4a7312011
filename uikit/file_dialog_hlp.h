#pragma once
// A file dialog that opens in the folder of the file chosen last time for
// the same use. The folder is remembered in an INI file under a section and
// key that the caller names; "@" (or no key) means none is remembered.
//
// Use: construct, set Section, Key and IniPath (and Dialog.title), call
// SetInitialDir with the default folder, DoModal, and on OK SaveLastFolder
// and GetPathName.
#include <QString>
#include <string>

#include "uikit/file_chooser.h"

class QWidget;

class CFileDialogHlp {
public:
    // open: an existing file is chosen; else a file to save, which gets
    // defaultExt when its name has none. filter: "desc|pattern||" form.
    CFileDialogHlp(bool open, const QString& defaultExt, const QString& filter);
    virtual ~CFileDialogHlp() = default;

    // Initial folder: the remembered one, or defaultFolder when there is
    // none. Returns 0.
    int SetInitialDir(const std::string& defaultFolder);
    // Runs the chooser: uikit::kResultOk or uikit::kResultCancel.
    int DoModal(QWidget* parent = nullptr);
    // Remembers the chosen file's folder: 0, or 1 when no file was chosen.
    int SaveLastFolder();
    // The chosen file; empty before an OK.
    QString GetPathName() const { return chosen_; }

    uikit::FileChooserRequest Dialog;
    std::string Section;
    std::string Key;
    std::string IniPath;
    std::string InitialDir;

private:
    QString chosen_;
};
