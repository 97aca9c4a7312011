#pragma once
// File dialogs go through one replaceable chooser, so tests script the
// operator's choice instead of blocking on a window.
#include <QString>
#include <optional>

class QWidget;

namespace uikit {

struct FileChooserRequest {
    bool open = true;       // open: an existing file; save: a new or overwritten file
    QString title;
    QString folder;         // initial folder; empty: where the chooser opens by default
    QString filter;         // Qt form (see QtFileFilter)
    QString defaultSuffix;  // save only; added when the name has none
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen file's full path, or nothing when the operator cancels.
    virtual std::optional<QString> Choose(QWidget* parent, const FileChooserRequest& request) = 0;
};

FileChooser& ActiveFileChooser();
// nullptr puts the Qt chooser back. Returns the chooser that was installed.
FileChooser* InstallFileChooser(FileChooser* chooser);

}  // namespace uikit
