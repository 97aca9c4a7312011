/*
 * Drives the file dialog without running it modally: a name is selected, accept() is called
 * directly, and the result and the recorded message boxes are read straight after. A
 * RecordingMessageBoxes is in place before each dialog, so a refusal is recorded and answered
 * instead of opening a window. The folder "gone" is never created inside the temporary directory,
 * which makes it the missing one.
 */
#include "uikit/save_checked_file_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "uikit/tests/message_box_fake.h"

namespace {

TEST(SaveCheckedFileDialog, RefusesASaveNameInAMissingFolder) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const struct {
        const char* name;
        QString file;
        bool accepted;
    } cases[] = {
        {"save, folder exists", temp.path() + QStringLiteral("/new.txt"), true},
        {"save, folder missing", temp.path() + QStringLiteral("/gone/new.txt"), false},
    };
    for (const auto& c : cases) {
        uikit::RecordingMessageBoxes boxes;
        uikit::SaveCheckedFileDialog dialog(nullptr, QStringLiteral("Text Save"), temp.path());
        // Qt's own widget dialog is used, so selectFile() and accept() act within this process and
        // not on a dialog of the platform.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(c.file);
        dialog.show();
        dialog.accept();
        // A refused accept() leaves result() at its initial value, Rejected.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.name;
        EXPECT_EQ(boxes.shown.size(), c.accepted ? 0u : 1u) << c.name;
        if (!c.accepted && !boxes.shown.empty()) {
            EXPECT_EQ(boxes.shown[0].icon, uikit::MsgIcon::Exclamation);
            EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Text Save"));
        }
    }
}

TEST(SaveCheckedFileDialog, TheMissingFolderMessageFollowsTheDesktopLanguage) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const char* const saved = std::getenv("LANGUAGE");
    // Copied because a later setenv() may invalidate the pointer from getenv(); after that, saved
    // is only tested for null.
    const std::string restore = saved ? saved : "";
    const struct {
        const char* language;
        QString text;
    } cases[] = {
        {"ja_JP", QStringLiteral("フォルダーが存在しません。")},
        {"en_US", QStringLiteral("The folder does not exist.")},
    };
    for (const auto& c : cases) {
        ::setenv("LANGUAGE", c.language, 1);
        uikit::RecordingMessageBoxes boxes;
        uikit::SaveCheckedFileDialog dialog(nullptr, QStringLiteral("Text Save"), temp.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(temp.path() + QStringLiteral("/gone/new.txt"));
        dialog.show();
        dialog.accept();
        ASSERT_EQ(boxes.shown.size(), 1u) << c.language;
        // The message is the missing folder on one line and the translated sentence on the next;
        // the file name new.txt is left out.
        EXPECT_EQ(boxes.shown[0].text,
                  QDir::toNativeSeparators(temp.path() + QStringLiteral("/gone")) + "\n" + c.text)
            << c.language;
    }
    // A variable that was unset is removed again, not left behind as an empty string.
    if (saved)
        ::setenv("LANGUAGE", restore.c_str(), 1);
    else
        ::unsetenv("LANGUAGE");
}

}  // namespace
