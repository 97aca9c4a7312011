// The camera's pages in the main window: their tabs in the language in use,
// and every page bound again to the Camera Setting File the operator selects.
#include <QComboBox>
#include <QTest>

#include "app/pages/cam_page_base.h"
#include "app/window/tests/window_fixture.h"
#include "tests/fixtures/camera/fixture_paths.h"
#include "uikit/up_down.h"

namespace {

TEST_F(MainWindowTest, TabCaptionsAreTheTextsOfTheLanguageInUse) {
    const struct {
        const char* lang;
        QString captions[3];
    } cases[] = {
        {"ja_JP.UTF-8",
         {QString::fromUtf16(u"コントロールパネル"), QString::fromUtf16(u"コントロールパネル-2"), "Console"}},
        {"en_US.UTF-8", {"Control Panel", "Control Panel-2", "Console"}},  // the fixture's again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        ::setenv("LANG", c.lang, 1);
        WriteIni(false);
        Start();
        ASSERT_EQ(window_->TabCtrl->count(), 3);
        for (int tab = 0; tab < 3; ++tab)
            EXPECT_EQ(window_->TabCtrl->tabText(tab).toStdString(), c.captions[tab].toStdString()) << tab;
        Stop();
    }
}

// Connected and idle, so that the enabled state shows the new file's items.
TEST_F(MainWindowTest, SelectCameraShowsTheNewFilesRangesAndValuesOnEveryPage) {
    WriteIni(true);
    Start();
    ASSERT_TRUE(ConnectWindow());
    const auto upDown = [&](int id) { return Control<uikit::UpDown>(id); };
    const auto text = [&](int id) { return Control<QLineEdit>(id)->text(); };
    const auto tip = [&](int tab, int id) {
        QString tipText;
        const auto* page = dynamic_cast<clCamPageBase*>(window_->TabCtrl->Pages[tab]);
        return page && page->OnToolTipText(id, tipText) ? tipText : QStringLiteral("<none>");
    };
    // The program folder's default camera.
    ASSERT_TRUE(PumpUntil([&] { return Enabled(1701); }));
    EXPECT_EQ(text(1701), "256");
    EXPECT_EQ(upDown(1721)->High(), 1023);
    EXPECT_EQ(text(1704), "256");
    EXPECT_EQ(Control<QComboBox>(1780)->count(), 4);
    EXPECT_EQ(text(1804), "3500");
    EXPECT_TRUE(Control(1073)->isVisible());
    EXPECT_TRUE(Enabled(1071));

    files_.answers.push_back(QString::fromStdString(kFixtureSecondCameraFile));
    QTest::mouseClick(Control(CCamCtrlDlg::kIdSelectCamera), Qt::LeftButton);
    ASSERT_EQ(app_->CameraFile, kFixtureSecondCameraFile);
    Settle();
    // Control Panel: GAIN_G_ODD became disabled with 0..511 and default 100,
    // GAIN_B_EVEN has 0..255 and default 128, the clock list is empty.
    EXPECT_EQ(text(1701), "100");
    EXPECT_EQ(upDown(1721)->High(), 511);
    EXPECT_FALSE(Enabled(1701));
    EXPECT_EQ(tip(0, 1721), "<none>");
    EXPECT_EQ(text(1704), "128");
    EXPECT_EQ(upDown(1724)->High(), 255);
    EXPECT_TRUE(Enabled(1704));
    EXPECT_EQ(tip(0, 1724), "Range:0 - 255, Default:128");
    EXPECT_EQ(Control<QComboBox>(1780)->count(), 0);
    // Control Panel-2, not the active tab: its values are disabled, the
    // calibration level shows the new default.
    EXPECT_EQ(text(1804), "4000");
    EXPECT_FALSE(Enabled(1804));
    EXPECT_EQ(tip(1, 1808), "<none>");
    EXPECT_TRUE(Enabled(1801));
    // The memory strip: no Memory dump, Save greyed, Load still there.
    EXPECT_FALSE(Control(1073)->isVisible());
    EXPECT_FALSE(Enabled(1071));
    EXPECT_TRUE(Enabled(1070));
    EXPECT_TRUE(boxes_.shown.empty());
}

}  // namespace
