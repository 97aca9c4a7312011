#include "uikit/modal_run.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <utility>

namespace uikit {
namespace {
ModalDriver driver;

// The window that was active before the dialog is active again, with the
// focus where it was, before the caller goes on: no window manager may run
// to hand the activation back (or one may hand it elsewhere), and keys would
// then reach no window while the caller greys what the focus was on. Qt
// does it at once only for the parent of a dialog that closes, not from a
// dialog that is a window of its own.
void Reactivate(QWidget* window) {
    if (!window || !window->isVisible()) return;
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

}  // namespace

int RunModal(QDialog& dialog) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    int result;
    if (driver) {
        dialog.setResult(QDialog::Rejected);
        driver(dialog);
        result = dialog.result();
    } else {
        result = dialog.exec();
    }
    if (active != &dialog) Reactivate(active);
    return result == QDialog::Accepted ? kResultOk : kResultCancel;
}

ScopedModalDriver::ScopedModalDriver(ModalDriver next) : previous_(std::exchange(driver, std::move(next))) {}

ScopedModalDriver::~ScopedModalDriver() { driver = std::move(previous_); }

}  // namespace uikit
