#include "uikit/modal_run.h"

#include <QDialog>
#include <utility>

namespace uikit {
namespace {
ModalDriver driver;
}

int RunModal(QDialog& dialog) {
    int result;
    if (driver) {
        dialog.setResult(QDialog::Rejected);
        driver(dialog);
        result = dialog.result();
    } else {
        result = dialog.exec();
    }
    return result == QDialog::Accepted ? kResultOk : kResultCancel;
}

ScopedModalDriver::ScopedModalDriver(ModalDriver next) : previous_(std::exchange(driver, std::move(next))) {}

ScopedModalDriver::~ScopedModalDriver() { driver = std::move(previous_); }

}  // namespace uikit
