#pragma once
// Runs a dialog modally and gives the system's result codes. Tests install a
// driver that works the dialog's controls and ends it instead of exec().
#include <functional>

class QDialog;

namespace uikit {

constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;

// kResultOk when the dialog was accepted, else kResultCancel. The window
// that was active before is active again when it returns, with its focus.
int RunModal(QDialog& dialog);

using ModalDriver = std::function<void(QDialog&)>;

// While it lives, RunModal hands each dialog to the driver instead of
// running it; the driver ends it with accept() or reject().
class ScopedModalDriver {
public:
    explicit ScopedModalDriver(ModalDriver driver);
    ~ScopedModalDriver();
    ScopedModalDriver(const ScopedModalDriver&) = delete;
    ScopedModalDriver& operator=(const ScopedModalDriver&) = delete;

private:
    ModalDriver previous_;
};

}  // namespace uikit
