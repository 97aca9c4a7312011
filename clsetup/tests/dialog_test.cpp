// The Camera Link settings dialog, offscreen, driven through its controls.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "clsetup/brevik.h"
#include "clsetup/brevik_module.h"
#include "clsetup/cam_port_param_cl_page.h"
#include "clsetup/cam_setting_dlg.h"
#include "clsetup/cl_settings.h"
#include "clsetup/index_up_down.h"
#include "clsetup/tests/test_folder.h"
#include "fake_clser_control.h"
#include "platform/ini.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/modal_run.h"
#include "uikit/tests/file_chooser_fake.h"
#include "uikit/tests/message_box_fake.h"
#include "uikit/tests/reachable_controls.h"

namespace {

using brevik::CCamSettingDlg;
using brevik_test::TestFolder;
using uikit::FindControl;

// A chooser that, as a real one may, moves the process into the folder
// it was in when it ends.
class WanderingChooser final : public uikit::FileChooser {
public:
    // Members initialise in declaration order, so to_ and answer_ are set before this object is
    // installed as the chooser. It keeps the chooser it replaced and the destructor puts that one
    // back, so instances must end in the reverse order of their creation.
    WanderingChooser(std::filesystem::path to, std::optional<QString> answer)
        : to_(std::move(to)), answer_(std::move(answer)), previous_(uikit::InstallFileChooser(this)) {}
    ~WanderingChooser() override { uikit::InstallFileChooser(previous_); }
    std::optional<QString> Choose(QWidget*, const uikit::FileChooserRequest&) override {
        // The move happens before the answer is returned, so a cancelled choice (nullopt) leaves
        // the process in the other folder just as a real answer does.
        std::filesystem::current_path(to_);
        moved = true;
        return answer_;
    }
    // Lets a test tell a folder that was restored from one that never changed because the chooser
    // did not run.
    bool moved = false;

private:
    std::filesystem::path to_;
    std::optional<QString> answer_;
    uikit::FileChooser* previous_;
};

// Opens dialogs without a modal loop and reads their controls by numeric id. folder_ must stay
// declared before ini_, whose initialiser calls it.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake library's state and the language index outlive a single test, so both are set
        // again here. Index 1 gives the English captions that most tests compare with.
        fakeclser::Reset();
        brevik::LanguageIndex = 1;
    }

    // Follows the order of RunSettingDialog: every field is filled first, then OnInitDialog reads
    // them into the controls. The dialog is neither shown nor run, so a test calls its methods or
    // clicks its buttons directly.
    std::unique_ptr<CCamSettingDlg> Open(const std::u16string& path, int32_t index,
                                         int32_t bitsPerSecond, int32_t lock = 0) {
        auto dlg = std::make_unique<CCamSettingDlg>();
        dlg->IniFile = ini_;
        brevik::SetField(dlg->Setting.DllPath, path);
        dlg->Setting.SerialIndex = index;
        dlg->SerPara.BitsPerSecond = bitsPerSecond;
        dlg->LockPort = lock;
        dlg->OnInitDialog();
        return dlg;
    }

    // The id must belong to a line edit of this dialog, because the control found is used without
    // a check.
    static QString Shown(const CCamSettingDlg& dlg, int id) {
        return FindControl<QLineEdit>(&dlg, id)->text();
    }
    static QComboBox* Rates(const CCamSettingDlg& dlg) { return FindControl<QComboBox>(&dlg, 28202); }
    static bool OkEnabled(const CCamSettingDlg& dlg) {
        return FindControl<QPushButton>(&dlg, 1)->isEnabled();
    }

    TestFolder folder_;
    std::string ini_ = folder_.File("Lumora02_00.ini");
    uikit::RecordingFileChooser chooser_;
    uikit::RecordingMessageBoxes messages_;
};

TEST_F(DialogTest, ShowsTheFunctionSetOfEachLibrary) {
    struct Case {
        const char* fixture;  // null: empty path
        const char* version;
        bool ratesEnabled;
        bool okEnabled;
    };
    // A library shown as V1.0 can be confirmed although its rates are disabled, while one shown as
    // "none" can't be confirmed at all. The empty path behaves like a file that is no library.
    const Case cases[] = {
        {"libclserfull.so", "V1.1", true, true},
        {"libclserv10.so", "V1.0", false, true},
        {"libclsernobaud.so", "V1.0", false, true},
        {"libclsernoclose.so", "none", false, false},
        {"libclsernotlib.so", "none", false, false},
        {nullptr, "none", false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture ? c.fixture : "empty");
        // The counter gives each copy a file name of its own, libclser0.so to libclser4.so, so no
        // case loads from a path an earlier case used. The empty path takes no number.
        std::u16string path =
            c.fixture ? folder_.CopyFake(c.fixture, "libclser" + std::to_string(n++) + ".so") : u"";
        auto dlg = Open(path, 0, 9600);
        EXPECT_EQ(Shown(*dlg, 28016), QString::fromStdU16String(path));
        EXPECT_EQ(Shown(*dlg, 1003), c.version);
        EXPECT_EQ(Rates(*dlg)->isEnabled(), c.ratesEnabled);
        EXPECT_EQ(OkEnabled(*dlg), c.okEnabled);
        EXPECT_EQ(Shown(*dlg, 28014), "0");
    }
}

TEST_F(DialogTest, RateIsChosenByPrefixAndAChoiceDecidesOk) {
    const std::u16string path = folder_.CopyFake("libclserfull.so", "libclserabc.so");
    struct Case {
        int32_t rate;
        int selected;
    };
    // The decimal text of the rate is matched against the start of each entry. Rate 1 picks entry
    // 1, because entry 0 starts with 9, while 14400 starts no entry, so the index is -1 and OK
    // stays disabled.
    for (const Case& c : {Case{9600, 0}, Case{1, 1}, Case{115200, 4}, Case{14400, -1}}) {
        SCOPED_TRACE(c.rate);
        auto dlg = Open(path, 0, c.rate);
        EXPECT_EQ(Rates(*dlg)->currentIndex(), c.selected);
        EXPECT_EQ(OkEnabled(*dlg), c.selected >= 0);
    }

    auto dlg = Open(path, 0, 14400);
    // Choosing an entry by hand enables OK for a dialog opened with an unlisted rate. The
    // confirmed rate then comes from entry 5, 230400, and no longer from the caller's 14400.
    Rates(*dlg)->setCurrentIndex(5);
    EXPECT_TRUE(OkEnabled(*dlg));
    FindControl<QPushButton>(dlg.get(), 1)->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->SerPara.BitsPerSecond, 230400);

    // A first-version library confirms the caller's rate.
    auto v10 = Open(folder_.CopyFake("libclserv10.so", "libclserv10.so"), 0, 14400);
    // With the rates disabled no selection is required, so the same 14400 that blocked OK above is
    // accepted here and handed back unchanged.
    EXPECT_TRUE(OkEnabled(*v10));
    v10->accept();
    EXPECT_EQ(v10->SerPara.BitsPerSecond, 14400);
}

TEST_F(DialogTest, BrowseRefusesWhatIsNoUsableLibrary) {
    const std::u16string shown = folder_.CopyFake("libclserv10.so", "libclserold.so");
    folder_.CopyFake("libclsernotlib.so", "libclsernotlib.so");
    auto dlg = Open(shown, 3, 9600);
    // The pointer is kept to show that a refusal leaves the current library in place, rather than
    // replacing it with an equal one.
    clCLSerDLLStat* before = dlg->DllStat;
    // Taken after Open, so loads made while opening the dialog don't count and any later
    // difference comes from Browse.
    const int loads = fakeclser::Loads();

    // Real libraries, but at paths that the record or the INI file can't hold.
    const QString tooLong = QString::fromStdU16String(
        folder_.CopyFake("libclserfull.so", "libclser" + std::string(240, 'x') + ".so"));
    // The path field has 260 units, so 259 characters fit beside the terminator. The file name
    // alone has 8 + 240 + 3 = 251, and the folder must supply the rest, which is why the length is
    // checked before it is relied on.
    ASSERT_GT(tooLong.size(), 259);
    const QString withLineBreak =
        QString::fromStdU16String(folder_.CopyFake("libclserfull.so", "libclser\n.so"));
    const QString notLibrary = QString::fromStdString(folder_.File("libclsernotlib.so"));
    // The file that is no library comes both first and last, so the same refusal is also checked
    // after the two paths that can't be stored.
    for (const QString& answer : {notLibrary, tooLong, withLineBreak, notLibrary}) {
        SCOPED_TRACE(answer.toStdString());
        messages_.shown.clear();
        chooser_.answers.push_back(answer);
        dlg->OnBrowse();
        // The list is cleared in each round, so this means exactly one message per refusal. It is
        // an ASSERT because the next line indexes the list.
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.shown[0].text, "Not CameraLink DLL or File broken");
        EXPECT_EQ(dlg->DllStat, before);
        EXPECT_EQ(dlg->CurrentPath, shown);
        EXPECT_EQ(Shown(*dlg, 28016), QString::fromStdU16String(shown));
        EXPECT_EQ(Shown(*dlg, 1003), "V1.0");
    }
    EXPECT_EQ(fakeclser::Loads(), loads);  // only files get tested, never refused paths
    // The folder is remembered only for an accepted library, so four refusals leave the key
    // absent.
    EXPECT_FALSE(platform::IniDocument::Load(ini_).HasKey("Path", "CameraLink DLL"));

    // A cancelled chooser changes nothing and shows nothing; the current
    // folder it moved is restored.
    messages_.shown.clear();
    const auto cwd = std::filesystem::current_path();
    {
        // Stands in for the recording chooser within this block only. It returns no answer but
        // still moves the process into the INI file's folder.
        WanderingChooser wandering(std::filesystem::path(ini_).parent_path(), std::nullopt);
        dlg->OnBrowse();
        // Without this check the folder comparison below would also pass if the chooser had never
        // been called.
        EXPECT_TRUE(wandering.moved);
    }
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(std::filesystem::current_path(), cwd);
    EXPECT_EQ(dlg->CurrentPath, shown);

    // The first request was made while the INI file had no remembered folder, so it shows the
    // fallback folder /opt/.
    const uikit::FileChooserRequest& request = chooser_.requests.front();
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.title, "Select CameraLink DLL");
    EXPECT_EQ(request.folder, "/opt/");
    EXPECT_TRUE(request.filter.contains("libclser*.so*")) << request.filter.toStdString();
}

TEST_F(DialogTest, BrowseTakesALibraryWithItsStoredRate) {
    const std::u16string abc = folder_.CopyFake("libclserfull.so", "libclserabc.so");
    const std::u16string def = folder_.CopyFake("libclserfull.so", "libclserdef.so");
    // The rate is stored under the index the dialog started with, not a typed one.
    platform::IniWriteInt(ini_, "libclserabc_dll_05", "CL V1.1 Bits per Second", 115200);
    // This second rate is the decoy: if Browse looked it up under the typed index 7, the list
    // would show 57600 instead of 115200.
    platform::IniWriteInt(ini_, "libclserabc_dll_07", "CL V1.1 Bits per Second", 57600);
    // The empty path leaves OK disabled until Browse brings a library, and 38400 is a rate that
    // neither stored value matches.
    auto dlg = Open(u"", 5, 38400);
    EXPECT_FALSE(OkEnabled(*dlg));
    FindControl<QLineEdit>(dlg.get(), 28014)->setText("7");

    const auto cwd = std::filesystem::current_path();
    {
        // File("") gives the test folder itself, so the chooser moves the process there while it
        // answers with a library from the same folder.
        WanderingChooser wandering(folder_.File(""), QString::fromStdU16String(abc));
        dlg->OnBrowse();
    }
    EXPECT_EQ(std::filesystem::current_path(), cwd);  // the chooser's move is undone
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(Shown(*dlg, 28016), QString::fromStdU16String(abc));
    EXPECT_EQ(Shown(*dlg, 1003), "V1.1");
    EXPECT_EQ(Rates(*dlg)->currentText(), "115200");
    EXPECT_TRUE(Rates(*dlg)->isEnabled());
    EXPECT_TRUE(OkEnabled(*dlg));
    // Only the folder of the chosen library is stored, in the same form that File("") returns, not
    // the library's full path.
    EXPECT_EQ(platform::IniReadString(ini_, "Path", "CameraLink DLL", ""),
              folder_.File(""));

    // The next Browse opens in the remembered folder; no stored rate gives 9600.
    chooser_.answers.push_back(QString::fromStdU16String(def));
    dlg->OnBrowse();
    EXPECT_EQ(chooser_.requests.back().folder, QString::fromStdString(folder_.File("")));
    // Neither the 115200 of the library before it nor the caller's 38400 carries over to a library
    // without a stored rate.
    EXPECT_EQ(Rates(*dlg)->currentText(), "9600");

    dlg->accept();
    EXPECT_EQ(std::u16string(dlg->Setting.DllPath), def);
    // Confirming takes the typed index 7, although the stored rate was looked up under the
    // starting index 5.
    EXPECT_EQ(dlg->Setting.SerialIndex, 7);
    EXPECT_EQ(dlg->SerPara.BitsPerSecond, 9600);
}

TEST_F(DialogTest, LockKeepsLibraryAndIndex) {
    for (const char* fixture : {"libclserfull.so", "libclserv10.so"}) {
        SCOPED_TRACE(fixture);
        auto dlg = Open(folder_.CopyFake(fixture, fixture), 2, 9600, 1);
        // With LockPort 1 the path, the Browse button and the index are disabled even though the
        // library is usable.
        for (int id : {28016, 28011, 28014, 28017})
            EXPECT_FALSE(FindControl<QWidget>(dlg.get(), id)->isEnabled()) << id;
        // The lock doesn't reach the rates: they follow the library alone, so the operator can
        // still change the speed of a locked port where the library supports it.
        EXPECT_EQ(Rates(*dlg)->isEnabled(), std::string(fixture) == "libclserfull.so");
        EXPECT_TRUE(OkEnabled(*dlg));
    }
}

TEST_F(DialogTest, IndexUpDownStaysWithinItsRangeAndTypedNumbersAreKept) {
    auto dlg = Open(folder_.CopyFake("libclserv10.so", "libclserv10.so"), 98, 9600);
    auto* edit = FindControl<QLineEdit>(dlg.get(), 28014);
    // From 98 the first step reaches 99 and the second has no effect, as 99 is the top of the
    // range.
    dlg->IndexSpin->Step(1);
    dlg->IndexSpin->Step(1);
    EXPECT_EQ(edit->text(), "99");
    // Changing the text directly shows that Step starts from the number in the edit. Starting from
    // the earlier position 99, a step down would give 98 instead of staying at 0.
    edit->setText("0");
    dlg->IndexSpin->Step(-1);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(dlg->IndexSpin->High(), 99);

    struct Case {
        const char* typed;
        int32_t confirmed;
    };
    // Only the arrows obey the range of 0 to 99. A typed 123 is confirmed as it is, a number too
    // large for 32 bits becomes 2147483647, and an empty edit counts as 0.
    for (const Case& c : {Case{"123", 123}, Case{"99999999999", 2147483647}, Case{"", 0}}) {
        edit->setText(c.typed);
        // The same dialog is confirmed three times, so each accept must read the edit again and
        // overwrite the index from the round before.
        dlg->accept();
        EXPECT_EQ(dlg->Setting.SerialIndex, c.confirmed) << c.typed;
        EXPECT_EQ(dlg->ShownIndex, c.confirmed);
    }
}

TEST_F(DialogTest, CaptionsInBothLanguages) {
    struct Case {
        int language;
        const char16_t* title;
        const char16_t* browse;
        const char16_t* pathLabel;
        const char16_t* rateLabel;
    };
    const Case cases[] = {
        {0, u"Camera Linkのプロパティ", u"参照", u"CameraLink DLLの格納場所(64bit DLL)：", u"通信速度"},
        {1, u"Camera Link Properties", u"Browse", u"Place of Camera Link DLL(64bit DLL):",
         u"Bits per Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before Open, so that both the constructor and OnInitDialog see the language.
        brevik::LanguageIndex = c.language;
        auto dlg = Open(u"", 0, 9600);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf16(c.title));
        EXPECT_EQ(FindControl<QPushButton>(dlg.get(), 28011)->text(), QString::fromUtf16(c.browse));
        EXPECT_EQ(FindControl<QLabel>(dlg.get(), 28012)->text(), QString::fromUtf16(c.pathLabel));
        EXPECT_EQ(FindControl<QLabel>(dlg.get(), 28201)->text(), QString::fromUtf16(c.rateLabel));
        EXPECT_EQ(FindControl<QLabel>(dlg.get(), 1000)->text(),
                  c.language ? "Step 1 : Port select" : QString::fromUtf16(u"Step 1 : 通信ポート選択"));
        EXPECT_EQ(FindControl<QPushButton>(dlg.get(), 2)->text(),
                  c.language ? "Cancel" : QString::fromUtf16(u"ｷｬﾝｾﾙ"));
        // These two captions are the same in both languages.
        EXPECT_EQ(FindControl<QLabel>(dlg.get(), 28015)->text(), "Serial Index (port No. 0-) :");
        EXPECT_EQ(FindControl<QLabel>(dlg.get(), 28203)->text(), "* CameraLink V1.1 and later");
    }
}

// Every control a screen reader reaches has a name in the dialog's
// language, with a full library and without one: the fields and the rates
// by their labels, the index's arrows by the index they step; the fields
// the operator only reads are read only and not editable.
TEST_F(DialogTest, EveryReachableControlHasANameInBothLanguages) {
    struct Case {
        int language;
        const char16_t* path;
        const char16_t* up;
    };
    const Case cases[] = {
        {1, u"Place of Camera Link DLL(64bit DLL):", u"Serial Index (port No. 0-) up"},
        {0, u"CameraLink DLLの格納場所(64bit DLL)：", u"Serial Index (port No. 0-)を上げる"},
    };
    // One copy serves both languages, and each is also run with an empty path, which makes four
    // dialogs in all.
    const std::u16string full = folder_.CopyFake("libclserfull.so", "libclserfull0.so");
    for (const Case& c : cases) {
        for (const std::u16string& path : {full, std::u16string()}) {
            brevik::LanguageIndex = c.language;
            auto dlg = Open(path, 0, 9600);
            // Shown before the controls are collected, so that they count as visible to the
            // accessibility interface.
            dlg->show();
            const uikit::ReachableControls found = uikit::ReachControls(*dlg);
            const QString summary = found.Summary(QStringLiteral("Camera Link settings, %1 (%2)")
                                                      .arg(path.empty() ? "no library" : "full library")
                                                      .arg(c.language == 0 ? "ja" : "en"));
            EXPECT_TRUE(found.unnamed.isEmpty()) << summary.toStdString();
            EXPECT_TRUE(found.padded.isEmpty()) << summary.toStdString();
            // Printed on success too, so the test log shows what was reached in each of the four
            // runs.
            std::printf("%s\n", summary.toUtf8().constData());

            EXPECT_EQ(uikit::AccessibleName(FindControl<QLineEdit>(dlg.get(), 28016)), QString::fromUtf16(c.path));
            // The label reads "(port No. 0-) :", but the accessible name has no space before the
            // colon.
            EXPECT_EQ(uikit::AccessibleName(FindControl<QLineEdit>(dlg.get(), 28014)),
                      QStringLiteral("Serial Index (port No. 0-):"));
            const auto arrows = dlg->IndexSpin->findChildren<QToolButton*>();
            // Exactly two arrows are required before the list is indexed. The first one found is
            // the up arrow, which the name check below relies on.
            ASSERT_EQ(arrows.size(), 2);
            EXPECT_EQ(uikit::AccessibleName(arrows[0]), QString::fromUtf16(c.up));
            // Checks the link itself, not just the name: the combo box must report label 28201,
            // and nothing else, as what labels it.
            EXPECT_EQ(uikit::Related(Rates(*dlg), QAccessible::Label),
                      QList<QObject*>{FindControl<QLabel>(dlg.get(), 28201)});
            // The library's path and version are shown, never typed.
            for (int id : {28016, 1003}) {
                const QAccessible::State state =
                    QAccessible::queryAccessibleInterface(FindControl<QLineEdit>(dlg.get(), id))->state();
                EXPECT_TRUE(state.readOnly) << id;
                EXPECT_FALSE(state.editable) << id;
            }
        }
    }
}

class DialogExportTest : public DialogTest {
protected:
    // Calls the export with the driver acting in place of an operator while the dialog is modal.
    // The call must return 0 however the dialog ends, so the end code returned here is what tells
    // OK, Cancel and not shown apart.
    intptr_t Run(uikit::ModalDriver driver, CLSerPara& io, const std::u16string& path) {
        uikit::ScopedModalDriver scoped(std::move(driver));
        CLSettingParaW current{};
        brevik::SetField(current.DllPath, path);
        current.SerialIndex = 4;
        // 0 is none of the end codes 1, 2 and -1, so a result that was never written can't pass
        // for one.
        intptr_t end = 0;
        const std::u16string ini = platform::Utf8ToUtf16(ini_);
        EXPECT_EQ(BrvkSettingDlgExW(ini.c_str(), u"CAMERA_COMM_Ch00", &current, &io, &end, 0), 0);
        EXPECT_EQ(std::u16string(current.DllPath), path);  // never written
        return end;
    }
};

TEST_F(DialogExportTest, OkTakesTheConfirmedChoice) {
    const std::u16string path = folder_.CopyFake("libclserfull.so", "libclserabc.so");
    CLSerPara io{0, 19200};
    auto confirm = [](QDialog& dialog) {
        // The cast to a reference throws if the modal dialog is of another type, so the driver
        // can't go on with the wrong one.
        auto& dlg = dynamic_cast<CCamSettingDlg&>(dialog);
        FindControl<QLineEdit>(&dlg, 28014)->setText("12");
        FindControl<QComboBox>(&dlg, 28202)->setCurrentIndex(7);
        FindControl<QPushButton>(&dlg, 1)->click();
    };
    EXPECT_EQ(Run(confirm, io, path), 1);
    // Entry 7 replaces the caller's 19200 in the same record that brought it in.
    EXPECT_EQ(io.BitsPerSecond, 921600);
    CLSettingParaW last{};
    ASSERT_EQ(BrvkGetLastSelectW(&last), 0);
    EXPECT_EQ(std::u16string(last.DllPath), path);
    EXPECT_EQ(last.SerialIndex, 12);
    // Both forms report the same selection, and the A form gives the path in UTF-8.
    CLSettingParaA lastA{};
    ASSERT_EQ(BrvkGetLastSelectA(&lastA), 0);
    EXPECT_EQ(std::string(lastA.DllPath), platform::Utf16ToUtf8(path));
}

TEST_F(DialogExportTest, CancelChangesNothing) {
    const std::u16string path = folder_.CopyFake("libclserfull.so", "libclserabc.so");
    CLSettingParaW before{};
    // The last selection outlives a dialog and may already be set by another test, so it is
    // compared with this copy rather than with an empty record.
    BrvkGetLastSelectW(&before);
    CLSerPara io{0, 19200};
    auto cancel = [](QDialog& dialog) {
        // The rate is changed first, so that Cancel has something to discard.
        FindControl<QComboBox>(&dialog, 28202)->setCurrentIndex(7);
        FindControl<QPushButton>(&dialog, 2)->click();
    };
    EXPECT_EQ(Run(cancel, io, path), 2);
    EXPECT_EQ(io.BitsPerSecond, 19200);
    CLSettingParaW after{};
    BrvkGetLastSelectW(&after);
    // Compares the whole record, including the bytes behind the path's terminator.
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before));
}

TEST_F(DialogExportTest, NotShownAwayFromTheWindowThread) {
    bool driven = false;
    CLSerPara io{0, 19200};
    intptr_t end = 0;
    // The lambda writes end on the other thread. Reading it here is sound only after join, which
    // orders the two threads.
    std::thread other([&] {
        end = Run([&](QDialog&) { driven = true; }, io, u"");
    });
    other.join();
    // The default outcome passes through as end code -1, while the export itself still returned 0,
    // as Run checks.
    EXPECT_EQ(end, -1);
    EXPECT_FALSE(driven);
    // The outcome's rate is 0 when no dialog was shown, so this also proves that it isn't copied
    // into the caller's record.
    EXPECT_EQ(io.BitsPerSecond, 19200);
}

}  // namespace
