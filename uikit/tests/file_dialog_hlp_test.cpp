/*
 * Tests CFileDialogHlp from two sides. The fixture's tests put a recording chooser in its place
 * and follow the folder from the ini file through SetInitialDir and DoModal to the request, and
 * back through SaveLastFolder. The last test leaves the active chooser alone and works its Qt
 * dialog by key events from a modal driver. In both, the helper is set up first, then given its
 * initial folder where that matters, then run.
 */
#include "uikit/file_dialog_hlp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include "platform/ini.h"
#include "uikit/modal_run.h"
#include "uikit/tests/file_chooser_fake.h"

namespace {

// Each test gets its own temporary folder and ini path. chooser_ is installed for as long as the
// fixture lives, so DoModal opens no window and cancels unless a test has scripted an answer.
class FileDialogHlpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        // Only the path is made here; the file doesn't exist until something writes to it.
        ini_ = (temp_.path() + QStringLiteral("/Lumora02_00.ini")).toStdString();
    }

    CFileDialogHlp Helper(bool open = false) {
        CFileDialogHlp helper(open, QStringLiteral("txt"), QStringLiteral("Text file(*.txt)|*.txt||"));
        helper.Section = "Path";
        helper.Key = "Text Save";
        helper.IniPath = ini_;
        return helper;
    }

    // A file that can't be opened reads as empty, so comparing contents means something only after
    // a successful write.
    QString ReadIni() const {
        QFile file(QString::fromStdString(ini_));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir temp_;
    std::string ini_;
    uikit::RecordingFileChooser chooser_;
};

TEST_F(FileDialogHlpTest, InitialFolderFollowsTheStoredValue) {
    const struct {
        const char* name;
        // A missing key and an empty value must stay apart: the first falls back to /home/op/, the
        // second gives an empty folder.
        const char* stored;  // null: no key
        const char* folder;
    } cases[] = {
        {"no key", nullptr, "/home/op/"},
        {"no folder marker", "@", "/home/op/"},
        {"empty value", "", ""},
        {"stored folder", "/data/cam/", "/data/cam/"},
    };
    for (const auto& c : cases) {
        // Without this the value of the previous case would still be stored. The first case has no
        // file to remove, so the result isn't checked.
        QFile::remove(QString::fromStdString(ini_));
        if (c.stored) {
            ASSERT_TRUE(platform::IniWriteString(ini_, "Path", "Text Save", c.stored));
        }
        CFileDialogHlp helper = Helper();
        EXPECT_EQ(helper.SetInitialDir("/home/op/"), 0) << c.name;
        EXPECT_EQ(helper.InitialDir, c.folder) << c.name;
        // The script is empty, so this cancels, but the request is recorded first and shows which
        // folder was passed on.
        helper.DoModal();
        ASSERT_FALSE(chooser_.requests.empty());
        EXPECT_EQ(chooser_.requests.back().folder, QString::fromUtf8(c.folder)) << c.name;
    }
}

TEST_F(FileDialogHlpTest, ChosenFolderIsRememberedForTheNextUse) {
    const QString dataCam = temp_.path() + QStringLiteral("/Data/Cam");
    ASSERT_TRUE(QDir().mkpath(dataCam));
    chooser_.answers = {dataCam + QStringLiteral("/settings.txt")};
    CFileDialogHlp first = Helper();
    first.SetInitialDir("/home/op/");
    ASSERT_EQ(first.DoModal(), uikit::kResultOk);
    EXPECT_EQ(first.GetPathName(), dataCam + QStringLiteral("/settings.txt"));
    EXPECT_EQ(first.SaveLastFolder(), 0);
    // The file name is dropped and the slash kept: .../Data/Cam/settings.txt is stored as
    // .../Data/Cam/. Reading with "@" as the default would expose a key that was never written.
    EXPECT_EQ(platform::IniReadString(ini_, "Path", "Text Save", "@"), (dataCam + '/').toStdString());

    // The second helper shares only the ini file with the first, so the folder it asks for can
    // only come from there. It wins over /home/op/.
    CFileDialogHlp next = Helper();
    next.SetInitialDir("/home/op/");
    next.DoModal();
    EXPECT_EQ(chooser_.requests.back().folder, dataCam + '/');
}

TEST_F(FileDialogHlpTest, CancelLeavesTheIniFileAsItWas) {
    ASSERT_TRUE(platform::IniWriteString(ini_, "Path", "Text Save", "/data/cam/"));
    const QString before = ReadIni();
    CFileDialogHlp helper = Helper();
    helper.SetInitialDir("/home/op/");
    EXPECT_EQ(helper.DoModal(), uikit::kResultCancel);
    EXPECT_TRUE(helper.GetPathName().isEmpty());
    // 1 says that nothing was stored, against 0 after a chosen file. The whole file is compared
    // below, so a change to any other part of it would show as well.
    EXPECT_EQ(helper.SaveLastFolder(), 1);
    EXPECT_EQ(ReadIni(), before);
}

TEST_F(FileDialogHlpTest, OpenAndSaveFormsAskTheChooserForTheirKindOfFile) {
    for (const bool open : {true, false}) {
        CFileDialogHlp helper = Helper(open);
        helper.Dialog.title = QStringLiteral("Text Save");
        helper.DoModal();
        const uikit::FileChooserRequest& request = chooser_.requests.back();
        EXPECT_EQ(request.open, open);
        // The default extension serves save dialogs only.
        EXPECT_EQ(request.defaultSuffix, open ? QString() : QStringLiteral("txt"));
        // The label before the bar is kept whole and the pattern after it follows in parentheses,
        // the form Qt expects: "Text file(*.txt)|*.txt||" gives "Text file(*.txt) (*.txt)".
        EXPECT_EQ(request.filter, QStringLiteral("Text file(*.txt) (*.txt)"));
        EXPECT_EQ(request.title, QStringLiteral("Text Save"));
    }
}

// Sends one key press per character. The key code can be 0 because a line edit inserts the text
// that the event carries.
void Type(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

void PressKey(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The toolkit's dialog as the chooser builds it: each filter shows once, in
// the program's own words, and the name the operator types and confirms
// with Enter is the one chosen.
TEST(FileDialogHlpQtChooser, ShowsEachFilterOnceAndTakesTheTypedName) {
    // A plain TEST without the fixture, so no recording chooser is installed and DoModal reaches
    // the Qt dialog.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The open cases need a file that exists; the save case types a name that doesn't.
    QFile existing(temp.path() + QStringLiteral("/camera.ini"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const struct {
        bool open;
        const char* filter;
        QStringList shown;
        const char* typed;
        const char* chosen;
    } cases[] = {
        {true, "Camera Setting(*.ini)|*.ini||", {QStringLiteral("Camera Setting(*.ini)")}, "camera.ini",
         "camera.ini"},
        {false, "Text file(*.txt)|*.txt||", {QStringLiteral("Text file(*.txt)")}, "settings", "settings.txt"},
        {true, "API File(libclser*.so*;clser*.so*)|libclser*.so*;clser*.so*|All Files(*)|*||",
         {QStringLiteral("API File(libclser*.so*;clser*.so*)"), QStringLiteral("All Files(*)")}, "camera.ini",
         "camera.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        QStringList shown;
        bool hiddenAfter = false;
        uikit::ScopedModalDriver driver([&](QDialog& dialog) {
            dialog.show();
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // A failure here leaves only the lambda. RunModal has already set the result to
            // Rejected, so DoModal's result then fails the check below too.
            ASSERT_TRUE(types && name);
            for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
            name->setFocus();
            Type(name, QString::fromUtf8(c.typed));
            PressKey(name, Qt::Key_Return);
            // The driver never calls accept() itself: Enter alone has to confirm the name and
            // close the dialog.
            hiddenAfter = !dialog.isVisible();
        });
        CFileDialogHlp helper(c.open, QStringLiteral("txt"), QString::fromUtf8(c.filter));
        helper.SetInitialDir(temp.path().toStdString());
        EXPECT_EQ(helper.DoModal(), uikit::kResultOk);
        // In the save case "settings" comes back as "settings.txt", completed with the default
        // extension; "camera.ini" has its own and stays as typed.
        EXPECT_EQ(helper.GetPathName(), temp.path() + '/' + QString::fromUtf8(c.chosen));
        EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), c.shown.join(QLatin1Char('|')).toStdString());
        EXPECT_TRUE(hiddenAfter);
    }
}

}  // namespace
