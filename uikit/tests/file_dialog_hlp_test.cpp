#include "uikit/file_dialog_hlp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ini.h"
#include "uikit/file_chooser_fake.h"
#include "uikit/modal_run.h"

namespace {

class FileDialogHlpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        ini_ = (temp_.path() + QStringLiteral("/Lumora02_00.ini")).toStdString();
    }

    CFileDialogHlp Helper(bool open = false) {
        CFileDialogHlp helper(open, QStringLiteral("txt"), QStringLiteral("Text file(*.txt)|*.txt||"));
        helper.Section = "Path";
        helper.Key = "Text Save";
        helper.IniPath = ini_;
        return helper;
    }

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
        const char* stored;  // null: no key
        const char* folder;
    } cases[] = {
        {"no key", nullptr, "/home/op/"},
        {"no folder marker", "@", "/home/op/"},
        {"empty value", "", ""},
        {"stored folder", "/data/cam/", "/data/cam/"},
    };
    for (const auto& c : cases) {
        QFile::remove(QString::fromStdString(ini_));
        if (c.stored) {
            ASSERT_TRUE(platform::IniWriteString(ini_, "Path", "Text Save", c.stored));
        }
        CFileDialogHlp helper = Helper();
        EXPECT_EQ(helper.SetInitialDir("/home/op/"), 0) << c.name;
        EXPECT_EQ(helper.InitialDir, c.folder) << c.name;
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
    EXPECT_EQ(platform::IniReadString(ini_, "Path", "Text Save", "@"), (dataCam + '/').toStdString());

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
        EXPECT_EQ(request.filter, QStringLiteral("Text file(*.txt) (*.txt)"));
        EXPECT_EQ(request.title, QStringLiteral("Text Save"));
    }
}

}  // namespace
