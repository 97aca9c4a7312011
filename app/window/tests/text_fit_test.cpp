// Every text of the main window and its menus fits its control, in English
// and in Japanese.
#include <QAction>
#include <QMenu>

#include "app/window/tests/window_fixture.h"
#include "uikit/text_fit.h"

namespace {

// The window's own controls and menus; the pages' texts are their own
// tests' concern.
void ExpectTextsFit(const CCamCtrlDlg& window) {
    QStringList cut = uikit::CutOffTexts(window);
    for (const clCamPageBase* page : window.findChildren<clCamPageBase*>())
        for (const QString& text : uikit::CutOffTexts(*page)) cut.removeAll(text);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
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
