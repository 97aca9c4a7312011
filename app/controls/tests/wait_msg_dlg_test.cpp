/*
 * Checks the wait message window alone and as clApplication shows and hides it. The controls are
 * looked up by number: 1090 is the text, 1 and 2 are the frame's OK and Cancel buttons, which must
 * stay hidden. The last test hands the dialog to the application itself instead of calling Init.
 */
#include "app/controls/wait_msg_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "app/core/application.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/tests/reachable_controls.h"

namespace {

TEST(WaitMsgDlg, StartsHiddenWithoutButtons) {
    CWaitMsgDlg dialog;
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("executing"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // The constructor ends by copying the still empty Message into the label, so its first text is
    // already gone here.
    EXPECT_TRUE(uikit::FindControl<QLabel>(&dialog, 1090)->text().isEmpty());
    auto* ok = uikit::FindControl<QPushButton>(&dialog, 1);
    auto* cancel = uikit::FindControl<QPushButton>(&dialog, 2);
    ASSERT_TRUE(ok && cancel);
    // A child of a hidden window is never visible, so the buttons are checked only once the dialog
    // is shown.
    dialog.ShowMessage(u"x", u"y");
    EXPECT_FALSE(ok->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_FALSE(cancel->isEnabled());
}

// A screen reader finds the window by its caption and the message as its
// text, and speaks them as it shows, being told of an alert; the frame's
// buttons stay out of its reach, in either language.
TEST(WaitMsgDlg, NothingReachableIsUnnamed) {
    const struct {
        const char* language;
        const char16_t* text;
        const char16_t* caption;
    } messages[] = {
        {"en", u"Please wait.", u"Disconnecting"},
        {"ja", u"切断しています。少々お待ち下さい。", u"切断中"},
    };
    for (const auto& message : messages) {
        CWaitMsgDlg dialog;
        dialog.ShowMessage(message.text, message.caption);
        const uikit::ReachableControls found = uikit::ReachControls(dialog);
        const QString summary = found.Summary(QStringLiteral("wait message (%1)").arg(QString::fromLatin1(message.language)));
        EXPECT_TRUE(found.unnamed.isEmpty()) << summary.toStdString();
        std::printf("%s\n", summary.toUtf8().constData());
        EXPECT_EQ(uikit::AccessibleName(&dialog), QString::fromUtf16(message.caption));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->role(), QAccessible::AlertMessage);
        EXPECT_EQ(uikit::AccessibleName(uikit::FindControl<QLabel>(&dialog, 1090)), QString::fromUtf16(message.text));
    }
}

TEST(WaitMsgDlg, ProgramShowsAndHidesItCentredOnTheMainWindow) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 600, 400);
    mainWindow.show();
    clApplication app;
    // The base class's CreateWaitDialog returns null, so the test supplies the window.
    app.WaitDialog = std::make_unique<CWaitMsgDlg>(&mainWindow);
    auto* dialog = static_cast<CWaitMsgDlg*>(app.WaitDialog.get());

    app.ShowWaitMessage(true, u"Please wait.", u"Disconnecting");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Disconnecting"));
    EXPECT_EQ(uikit::FindControl<QLabel>(dialog, 1090)->text(), QStringLiteral("Please wait."));
    // Centres are whole pixels, so a rounding step of one in both directions, a length of 2, still
    // passes.
    const QPoint offset = dialog->frameGeometry().center() - mainWindow.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);

    // The null texts are not looked at when hiding.
    app.ShowWaitMessage(false, nullptr, nullptr);
    EXPECT_FALSE(dialog->isVisible());

    // A null text shows an empty one.
    app.ShowWaitMessage(true, nullptr, u"Proccessing");
    EXPECT_TRUE(uikit::FindControl<QLabel>(dialog, 1090)->text().isEmpty());
    EXPECT_EQ(dialog->Message, QString());
    // Exit destroys the window, so the raw dialog pointer must not be used after this call.
    app.Exit();
    EXPECT_EQ(app.WaitDialog, nullptr);
}

}  // namespace
