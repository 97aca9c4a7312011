// Every text of the main window, its pages and its menus fits its control,
// in English and in Japanese.
#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include "app/window/tests/window_fixture.h"
#include "uikit/tests/text_fit.h"

namespace {

// The whole window with each tab's page shown in turn: a page is placed in
// the tab control only when it shows.
void ExpectTextsFit(CCamCtrlDlg& window) {
    for (int tab = 0; tab < window.TabCtrl->count(); ++tab) {
        window.TabCtrl->setCurrentIndex(tab);
        const QStringList cut = uikit::CutOffTexts(window);
        EXPECT_TRUE(cut.isEmpty()) << "tab " << tab << "\n" << cut.join('\n').toStdString();
    }
    window.TabCtrl->setCurrentIndex(0);
    // Every menu item has its text; the menus size themselves to them.
    for (const QMenu* menu : window.findChildren<QMenu*>())
        for (const QAction* item : menu->actions()) EXPECT_TRUE(item->isSeparator() || !item->text().isEmpty());
}

TEST_F(MainWindowTest, TextsFitInEnglishAndJapanese) {
    for (const char* lang : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
        SCOPED_TRACE(lang);
        ::setenv("LANG", lang, 1);
        WriteIni(true);
        Start();
        // The longest texts the fields show: a connection, an elapsed time
        // of three-digit minutes, a camera's identity.
        window_->Connected = true;
        window_->TypeText = u"LX-SIM-4096";
        window_->VersionText = u"10.23";
        window_->UpdateControls(0, 0);
        Control<QLineEdit>(CCamCtrlDlg::kIdElapsed)->setText("100:00");
        ExpectTextsFit(*window_);
        window_->Connected = false;
        window_->UpdateControls(0, 0);
        ExpectTextsFit(*window_);
        Stop();
    }
}

TEST_F(MainWindowTest, JapaneseLoadsTheToolkitsOwnTexts) {
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    WriteIni(false);
    Start();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf16(u"キャンセル"));
    EXPECT_EQ(window_->findChild<QAction*>("32774")->text(), QString::fromUtf16(u"終了(&X)"));
    EXPECT_EQ(window_->TabCtrl->tabText(0), QString::fromUtf16(u"コントロールパネル"));
    EXPECT_EQ(window_->TabCtrl->tabText(2), "Console");
    Stop();
    ::setenv("LANG", "en_US.UTF-8", 1);
    Start();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

}  // namespace
