#include "uikit/modal_run.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <string>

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

// The operator's window is active again, with the focus on the button that
// opened the dialog, as soon as the run returns: the caller goes on at once
// (a replay starts and greys the button) and keys must reach the window.
// Qt hands the activation back itself to the parent of a dialog that
// closes, but not from a window of its own, as the Camera Link setup
// library's dialog is: there only asking the window system is left, which
// answers after the caller went on.
TEST(RunModal, TheWindowThatWasActiveIsActiveAgainWithItsFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QPushButton(QStringLiteral("First"));
    auto* opener = new QPushButton(QStringLiteral("Open"));
    layout->addWidget(first);
    layout->addWidget(opener);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    opener->setFocus(Qt::TabFocusReason);
    const struct {
        const char* name;
        QWidget* parent;
    } dialogs[] = {{"the window's dialog", &window}, {"a window of its own", nullptr}};
    for (const auto& kind : dialogs) {
        for (const bool accepted : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (accepted ? ", accepted" : ", cancelled"));
            QDialog dialog(kind.parent);
            uikit::ScopedModalDriver driver([&](QDialog& d) {
                // Shown and active as exec() has it, then ended by the operator.
                d.show();
                d.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                accepted ? d.accept() : d.reject();
            });
            uikit::RunModal(dialog);
            EXPECT_TRUE(window.isActiveWindow());
            EXPECT_EQ(QApplication::focusWidget(), opener);
            // And it stays so once the window system has told its part.
            QTest::qWait(100);
            EXPECT_TRUE(window.isActiveWindow());
            EXPECT_EQ(QApplication::focusWidget(), opener);
        }
    }
}

}  // namespace
