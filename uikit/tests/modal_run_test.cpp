#include "uikit/modal_run.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace {

// A dialog that refuses OK, as one with an invalid entry does.
class RefusingDialog : public QDialog {
public:
    void accept() override {}
};

TEST(RunModal, MapsTheDriversEndingToTheSystemsResults) {
    const struct {
        const char* name;
        uikit::ModalDriver driver;
        bool refuses;
        int result;
    } cases[] = {
        {"accepted", [](QDialog& d) { d.accept(); }, false, uikit::kResultOk},
        {"rejected", [](QDialog& d) { d.reject(); }, false, uikit::kResultCancel},
        {"left open", [](QDialog&) {}, false, uikit::kResultCancel},
        {"ok refused", [](QDialog& d) { d.accept(); }, true, uikit::kResultCancel},
    };
    for (const auto& c : cases) {
        uikit::ScopedModalDriver driver(c.driver);
        RefusingDialog refusing;
        QDialog plain;
        QDialog& dialog = c.refuses ? static_cast<QDialog&>(refusing) : plain;
        EXPECT_EQ(uikit::RunModal(dialog), c.result) << c.name;
    }
}

TEST(RunModal, ADialogRunTwiceStartsWithoutTheOldResult) {
    QDialog dialog;
    {
        uikit::ScopedModalDriver driver([](QDialog& d) { d.accept(); });
        ASSERT_EQ(uikit::RunModal(dialog), uikit::kResultOk);
    }
    uikit::ScopedModalDriver driver([](QDialog&) {});
    EXPECT_EQ(uikit::RunModal(dialog), uikit::kResultCancel);
}

}  // namespace
