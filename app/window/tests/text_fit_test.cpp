// Every text of the main window and its menus fits its control, in English
// and in Japanese.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>

#include "app/window/tests/window_fixture.h"

namespace {

std::string Describe(const QWidget* w, const QString& text) {
    return (w->objectName() + " \"" + text + "\"").toStdString();
}

// Room for the text inside a single-line edit.
int EditRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;  // the edit's own inner margin
}

void ExpectTextsFit(const QWidget* window) {
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width())
            << Describe(label, label->text());
        EXPECT_LE(metrics.height(), label->contentsRect().height()) << Describe(label, label->text());
    }
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(window) || edit->text().isEmpty()) continue;
        const QFontMetrics metrics(edit->font());
        EXPECT_LE(metrics.horizontalAdvance(edit->text()), EditRoom(edit)) << Describe(edit, edit->text());
        EXPECT_LE(metrics.height(), edit->height() - 2) << Describe(edit, edit->text());
    }
    for (const QTabBar* bar : window->findChildren<QTabBar*>()) {
        const QFontMetrics metrics(bar->font());
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_LT(metrics.horizontalAdvance(bar->tabText(i)), bar->tabRect(i).width())
                << Describe(bar, bar->tabText(i));
    }
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        const QFontMetrics metrics(bar->font());
        for (QAction* popup : bar->actions()) {
            const QString title = QString(popup->text()).remove('&');
            EXPECT_LT(metrics.horizontalAdvance(title), bar->actionGeometry(popup).width()) << Describe(bar, title);
            const QMenu* menu = popup->menu();
            const QFontMetrics menuMetrics(menu->font());
            for (QAction* item : menu->actions()) {
                if (item->isSeparator()) continue;
                EXPECT_FALSE(item->text().isEmpty());
                EXPECT_LT(menuMetrics.horizontalAdvance(QString(item->text()).remove('&')),
                          menu->sizeHint().width())
                    << Describe(menu, item->text());
            }
        }
    }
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
        ExpectTextsFit(window_.get());
        window_->Connected = false;
        window_->UpdateControls(0, 0);
        ExpectTextsFit(window_.get());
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
