/*
 * Checks the About box by building it with given interface names, sometimes with a program file,
 * and reading back its list, labels and title. The rows of the list are read from its buffer and
 * the labels by control id, while the expected version and legal texts come from build macros and
 * from version records read separately. The tests share the global LanguageIndex, 1 for English
 * and 0 for Japanese, which is set before a box is built and put back to English after each test.
 */
#include "app/window/about_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <cstdio>
#include <fstream>

#include "app/console/console_edit.h"
#include "app/texts/text_table.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/version_record.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/tests/reachable_controls.h"
#include "uikit/tests/text_fit.h"

namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<std::u16string>;

class AboutDlgTest : public ::testing::Test {
protected:
    // The tests that loop over the languages end on 0, so without this reset a later test in the
    // same process would start in Japanese.
    void TearDown() override { LanguageIndex = 1; }

    // Copies the wrapped rows out of the list's buffer; the dialog's own static ListRows, tested
    // below, returns a row count instead.
    static Rows ListRows(const CAboutDlg& dlg) {
        const auto& lines = dlg.InterfaceList->Buffer().Lines();
        return Rows(lines.begin(), lines.end());
    }
    // The id must belong to a QLabel in the box, as the pointer found is dereferenced at once.
    static QString Text(const CAboutDlg& dlg, int id) { return uikit::FindControl<QLabel>(&dlg, id)->text(); }
    // The legal notice that the program itself carries.
    static std::string ProductLegal() {
        // Without a record this gives an empty string, so callers have to rule that out before
        // they compare with it.
        const auto record = platform::ReadVersionRecord(LUMORA_PROGRAM_FILE);
        return record ? record->legal : std::string();
    }
};

TEST_F(AboutDlgTest, ListsEveryInterfaceWithAnEmptyRowBelow) {
    const struct {
        const char* name;
        Names names;
        Rows rows;
    } cases[] = {
        {"built-in only", {"COM Ver.1.00"}, {u"COM Ver.1.00", u""}},
        {"four", {"COM Ver.1.00", "CL-A Ver.1.00", "CL-B Ver.2.10", "CL-C Ver.0.00"},
         {u"COM Ver.1.00", u"CL-A Ver.1.00", u"CL-B Ver.2.10", u"CL-C Ver.0.00", u""}},
        // The list grows with the interfaces: the first ones stay.
        {"six", {"COM Ver.1.00", "P1", "P2", "P3", "P4", "P5"}, {u"COM Ver.1.00", u"P1", u"P2", u"P3", u"P4", u"P5", u""}},
        {"a long name continues on the next row",
         {"Camera Link serial interface of a frame grabber Ver.1.00", "P1", "P2", "P3", "P4"},
         {u"Camera Link serial interface of a fr", u"ame grabber Ver.1.00", u"P1", u"P2", u"P3", u"P4", u""}},
        {"wide characters", {"カメラリンク Ver.1.00"}, {u"カメラリンク Ver.1.00", u""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAboutDlg dlg(c.names);
        EXPECT_EQ(ListRows(dlg), c.rows);
        // At 36 columns the long name breaks inside a word: "Camera Link serial interface of a fr"
        // is exactly 36 characters, and the rest starts the next row.
        EXPECT_EQ(dlg.InterfaceList->Buffer().WrapColumns(), 36);
        QStringList shown;
        for (const auto& row : c.rows) shown << QString::fromStdU16String(row);
        // The empty last row shows as a trailing newline, so one interface reads "COM Ver.1.00"
        // followed by a line break.
        EXPECT_EQ(dlg.InterfaceList->toPlainText(), shown.join(QLatin1Char('\n')));
    }
    // The height is at least 5 rows and otherwise one more than the names: four names and the
    // empty row still make 5, a fifth name makes 6.
    EXPECT_EQ(CAboutDlg::ListRows({}), 5);
    EXPECT_EQ(CAboutDlg::ListRows({"a", "b", "c", "d"}), 5);
    EXPECT_EQ(CAboutDlg::ListRows({"a", "b", "c", "d", "e"}), 6);
}

TEST_F(AboutDlgTest, TextsInBothLanguages) {
    const struct {
        int language;
        QString title, languageLine, heading;
    } cases[] = {
        {1, QStringLiteral("About"), QStringLiteral("Bilingual support:English"),
         QStringLiteral("About Interfaces(Plug Ins)")},
        {0, QStringLiteral("バージョン情報"), QStringLiteral("二ヶ国語対応：日本語"),
         QStringLiteral("インターフェース(プラグイン)情報")},
    };
    for (const auto& c : cases) {
        LanguageIndex = c.language;
        CAboutDlg dlg({"COM Ver.1.00"});
        EXPECT_EQ(dlg.windowTitle(), c.title);
        EXPECT_EQ(Text(dlg, 1003), c.languageLine);
        EXPECT_EQ(Text(dlg, 1004), c.heading);
        EXPECT_EQ(uikit::FindControl<QPushButton>(&dlg, 1)->text(), QStringLiteral("OK"));
    }
}

TEST_F(AboutDlgTest, VersionAndLegalLinesComeFromTheVersionRecord) {
    // Minor and patch are printed with no dot between them, so 1, 2 and 3 would give " Ver.1.23".
    const std::string version = platform::StrPrintf(" Ver.%d.%d%d", LUMORA_VERSION_MAJOR, LUMORA_VERSION_MINOR,
                                                    LUMORA_VERSION_PATCH);
    CAboutDlg program({"COM"}, LUMORA_PROGRAM_FILE);
    EXPECT_EQ(Text(program, 1000).toStdString(), "Lumora02" + version);
    // The program this box runs in: its own name and version, and the legal
    // notice of its version record, which differs from the product's.
    CAboutDlg self({"COM"});
    EXPECT_EQ(Text(self, 1000).toStdString(), "app_about_tests" + version);
    const auto record = platform::ReadVersionRecord(platform::ProgramFilePath());
    // These assertions stop the test early: the record is dereferenced next, and a notice that was
    // empty or equal to the product's would let the label check pass without proving its source.
    ASSERT_TRUE(record);
    ASSERT_FALSE(record->legal.empty());
    ASSERT_NE(record->legal, ProductLegal());
    EXPECT_EQ(Text(self, 1001).toStdString(), record->legal);
    // Keeps the check above meaningful: were both fields equal, a label filled from the
    // description would pass too.
    EXPECT_NE(record->legal, record->description);
    // A file without a version record.
    const std::string plain = ::testing::TempDir() + "NoRecord.bin";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // box opens the file.
    std::ofstream(plain) << "not a program";
    CAboutDlg unversioned({"COM"}, plain);
    // With no record to read, the name is the file's own without folder and extension, and the
    // version is all zeros.
    EXPECT_EQ(Text(unversioned, 1000), QStringLiteral("NoRecord Ver.0.00"));
    std::remove(plain.c_str());
}

TEST_F(AboutDlgTest, EveryTextFits) {
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        LanguageIndex = language;
        CAboutDlg dlg({"COM Ver.1.00"}, LUMORA_PROGRAM_FILE);
        // The program's own legal notice, not the test program's.
        dlg.LegalLine = QString::fromStdString(ProductLegal());
        // Carries the changed LegalLine into label 1001, so that the fit is measured on the
        // product's notice.
        dlg.UpdateData();
        // An empty label would fit at any width and prove nothing.
        ASSERT_FALSE(Text(dlg, 1001).isEmpty());
        const QStringList cut = uikit::CutOffTexts(dlg);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    }
}

// The interface list is named by its heading, and so are its scroll bars;
// every other control a screen reader reaches by its own text.
TEST_F(AboutDlgTest, EveryReachableControlHasANameInBothLanguages) {
    for (int language : {1, 0}) {
        LanguageIndex = language;
        CAboutDlg dlg({"COM Ver.1.00", "CL-A Ver.1.00"});
        dlg.show();
        const uikit::ReachableControls found = uikit::ReachControls(dlg);
        const QString summary = found.Summary(QStringLiteral("About (%1)").arg(language == 0 ? "ja" : "en"));
        EXPECT_TRUE(found.unnamed.isEmpty()) << summary.toStdString();
        // Printed on success as well, so the test log lists what was reached in each language.
        std::printf("%s\n", summary.toUtf8().constData());

        // The table is indexed by text first, then by language, with the same 0 and 1 as
        // LanguageIndex.
        const QString heading = QString::fromUtf16(TextTable[75][language]);
        EXPECT_EQ(uikit::AccessibleName(dlg.InterfaceList), heading);
        EXPECT_EQ(uikit::AccessibleName(dlg.InterfaceList->horizontalScrollBar()), heading);
        EXPECT_EQ(uikit::AccessibleName(uikit::FindControl<QPushButton>(&dlg, 1)), QStringLiteral("OK"));
    }
}

}  // namespace
