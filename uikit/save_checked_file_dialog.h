#pragma once
// Qt's own file dialog lets a save name in a missing folder through; this
// one refuses it with a message and stays open, as the system's does.
#include <QFileDialog>

namespace uikit {

class SaveCheckedFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override;
};

}  // namespace uikit
