// A spin edit stores and clamps its number when the operator leaves it, not
// when a menu only borrows the keyboard for its while.
#include <gtest/gtest.h>

#include <functional>

#include <QMenu>
#include <QMenuBar>
// Clicks reach the window as the platform's do, so a right click opens the
// context menu.
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>
#include <QVBoxLayout>

#include "app/pages/lm_panel1.h"
#include "app/pages/tests/page_test_support.h"

namespace {

constexpr int32_t kGainEdit = 1701;  // GAIN_G_ODD: 0 to 511
constexpr int32_t kGainSend = 1741;

// A panel in a window with a File menu, as the main window holds it.
class MenuWindowRig {
public:
    MenuWindowRig() {
        auto* layout = new QVBoxLayout(&window);
        bar = new QMenuBar(&window);
        layout->setMenuBar(bar);
        file = bar->addMenu(QStringLiteral("File(&F)"));
        file->addAction(QStringLiteral("Text Save"));
        page.Camera = &camera;
        page.MainDlg = &host;
        page.CreatePage(&window);
        layout->addWidget(&page);
        camera.LoadCameraFile(kFixtureCameraFile);
        page.ApplyCamera();
        window.show();
        window.activateWindow();
    }
    QLineEdit* Edit() const { return uikit::FindControl<QLineEdit>(&page, kGainEdit); }
    clCamItemValue* Gain() { return dynamic_cast<clCamItemValue*>(camera.FindBySection("GAIN_G_ODD")); }

    LanguageScope english{1};
    clEachLumora camera;
    FakePageHost host;
    QWidget window;
    QMenuBar* bar = nullptr;
    QMenu* file = nullptr;
    CCamPage_LMPanel1 page;  // destroyed before the window that holds it
};

// Closes the menu that is open now, as Escape does.
void CloseOpenMenu() {
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

TEST(FocusLossTest, MenusLeaveTheTypedNumberAndLeavingTheEditClampsIt) {
    MenuWindowRig rig;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
    QLineEdit* edit = rig.Edit();
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("600"));
    const int32_t stored = rig.Gain()->Current;

    const struct {
        const char* name;
        std::function<void()> open;
    } menus[] = {
        {"context menu", [&] { QTest::mouseClick(edit, Qt::RightButton); }},
        {"File menu by click", [&] {
             QTest::mouseClick(rig.bar, Qt::LeftButton, {}, rig.bar->actionGeometry(rig.file->menuAction()).center());
         }},
        {"File menu by Alt+F", [&] { QTest::keyClick(edit, Qt::Key_F, Qt::AltModifier); }},
    };
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.name);
        menu.open();
        CloseOpenMenu();
        // The menu bar may keep the keyboard after its menu: Escape gives it back.
        if (QApplication::focusWidget() == rig.bar) QTest::keyClick(rig.bar, Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->text(), QStringLiteral("600"));
        EXPECT_EQ(rig.Gain()->Current, stored);
    }

    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), uikit::FindControl<QWidget>(&rig.page, kGainSend));
    EXPECT_EQ(edit->text(), QStringLiteral("511"));
    EXPECT_EQ(rig.Gain()->Current, 511);
    EXPECT_TRUE(rig.host.sent.empty());
}

TEST(FocusLossTest, EveryOtherWayOfLeavingTheEditClampsIt) {
    const struct {
        const char* name;
        std::function<void(MenuWindowRig&)> leave;
    } ways[] = {
        {"Tab", [](MenuWindowRig& rig) { QTest::keyClick(rig.Edit(), Qt::Key_Tab); }},
        {"click on another edit",
         [](MenuWindowRig& rig) { QTest::mouseClick(uikit::FindControl<QWidget>(&rig.page, 1702), Qt::LeftButton); }},
        {"another window", [](MenuWindowRig&) {
             QWidget other;
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        MenuWindowRig rig;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
        QTest::mouseClick(rig.Edit(), Qt::LeftButton);
        rig.Edit()->selectAll();
        QTest::keyClicks(rig.Edit(), QStringLiteral("600"));
        way.leave(rig);
        EXPECT_NE(QApplication::focusWidget(), rig.Edit());
        EXPECT_EQ(rig.Edit()->text(), QStringLiteral("511"));
        EXPECT_EQ(rig.Gain()->Current, 511);
    }
}

}  // namespace
