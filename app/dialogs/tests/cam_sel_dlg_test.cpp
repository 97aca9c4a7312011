/*
 * Drives the communication settings dialog through its real controls, against an application whose
 * two interfaces are tables of small local functions. Tests of the dialog alone construct it
 * directly on app_; those that need the result code or the stored values go through Run, which
 * enters by RunCommSettingDialog. The interface functions read namespace-level variables, so a
 * test changes a port by assigning one of them, and SetUp puts them back before each test. Message
 * boxes are recorded in boxes_ instead of being answered by hand, and the INI file lives in a
 * temporary directory.
 */
#include "app/dialogs/cam_sel_dlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "app/core/application.h"
#include "app/texts/text_table.h"
#include "app/dialogs/comm_setting_dialog.h"
#include "platform/ini.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/modal_run.h"
#include "uikit/tests/message_box_fake.h"
#include "uikit/tests/reachable_controls.h"
#include "uikit/tests/text_fit.h"

namespace {

// Two port interfaces whose chosen ports the tests set; the first one's
// settings dialog chooses "ttyUSB0" as the operator would.
std::u16string builtInPort;
// Holds the characters linkPortText points to after SetUp; a test may point linkPortText elsewhere
// without touching this string.
std::u16string linkPort;
const char16_t* linkPortText;  // may be null
// Counts the calls of both interfaces' settings functions, so a test can tell that the button
// reached one of them.
int settingDialogs;

int Zero() { return 0; }
void Nothing() {}
int Send(const unsigned char*, size_t) { return 0; }
int SetCallback(RecvCallbackFunc, void*) { return 0; }
int SetTimeout(unsigned int) { return 0; }
int GetTimeout(unsigned int*) { return 0; }
int Baud() { return 115200; }
// One port table serves both interfaces, as the tests tell them apart by name and port text only.
// Its baud rate of 115200 comes back as "115200 bps" in the test of OK.
const PortIF kPort = {Zero, Nothing, Zero, Nothing, Send, SetCallback, SetTimeout, GetTimeout, Zero, Baud};
const PortIF* PortTable() { return &kPort; }
int Available() { return 1; }

const char16_t* BuiltInName() { return u"COM port(Build In)"; }
int BuiltInSetting() {
    ++settingDialogs;
    builtInPort = u"ttyUSB0";
    return 0;
}
// The pointer leads into builtInPort and is fetched anew on each call, so a port chosen by
// BuiltInSetting shows at the next call. A pointer kept from before that assignment may no longer
// be valid.
const char16_t* BuiltInPortName() { return builtInPort.c_str(); }
const PlugInIF kBuiltIn = {Available, BuiltInName, BuiltInSetting, BuiltInPortName, PortTable};

const char16_t* LinkName() { return u"Probe CL"; }
// Unlike BuiltInSetting it leaves the port text alone, so for this interface only the test decides
// whether a port is chosen.
int LinkSetting() {
    ++settingDialogs;
    return 0;
}
const char16_t* LinkPortName() { return linkPortText; }
const PlugInIF kLink = {Available, LinkName, LinkSetting, LinkPortName, PortTable};

// Gives each test a fresh application, INI path and message recorder, together with helpers that
// find controls by their numeric id. The language is a global outside the fixture and has to be
// saved and restored.
class CamSelDlgTest : public ::testing::Test {
protected:
    // The starting state is lopsided on purpose: the first interface has no port and the second
    // has "CL-1". Selecting index 0 therefore gives a dialog with OK disabled, and index 1 one
    // with OK enabled.
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        savedLanguage_ = LanguageIndex;
        LanguageIndex = 1;
        builtInPort = u"No settings";
        linkPort = u"CL-1";
        // Taken again after the assignment above, which may move the string's characters, and also
        // to undo a test that left the pointer null or on another text.
        linkPortText = linkPort.c_str();
        settingDialogs = 0;
        app_.Stem = "Lumora02";
        // Expected again as the caption of the message boxes.
        app_.IniPath = (temp_.path() + QStringLiteral("/Lumora02_00.ini")).toStdString();
        app_.CommSection = "CAMERA_COMM_Ch00";
        app_.HostInfo.FirstRecvTimeout = 1000;
        app_.HostInfo.NextRecvTimeout = 2000;
        app_.HostInfo.SendTimeout = 3000;
        // Interfaces, Modules and InterfaceNames run in parallel by index. The second display name
        // carries a version that LinkName does not return, which lets the tests tell the list's
        // text from the stored name.
        app_.Interfaces = {&kBuiltIn, &kLink};
        app_.Modules = {nullptr, nullptr};
        app_.InterfaceNames = {"COM port(Build In)", "Probe CL Ver.1.00"};
        app_.InterfaceCount = 2;
    }
    void TearDown() override { LanguageIndex = savedLanguage_; }

    template <class T>
    static T* Control(CCamSelDlg& dialog, int id) {
        // A missing control is reported with its id, which names the culprit where one test looks
        // up many.
        T* control = uikit::FindControl<T>(&dialog, id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // The dialog's language, and as many interfaces, the first chosen.
    void Offer(int language, int count) {
        // Has to run before the dialog is constructed, since the dialog takes its captions and
        // list from these values. A count of 0 goes with the selection -1, as no index is valid
        // then.
        LanguageIndex = language;
        app_.InterfaceCount = count;
        app_.SelectedInterface = count > 0 ? 0 : -1;
    }
    static bool Enabled(CCamSelDlg& dialog, int id) { return Control<QPushButton>(dialog, id)->isEnabled(); }
    static void SetTimeouts(CCamSelDlg& dialog, const QString& first, const QString& next, const QString& send) {
        Control<QLineEdit>(dialog, 1105)->setText(first);
        Control<QLineEdit>(dialog, 1108)->setText(next);
        Control<QLineEdit>(dialog, 1110)->setText(send);
    }
    // Runs the dialog through the program's entry, worked by drive.
    int Run(const std::function<void(CCamSelDlg&)>& drive) {
        // The driver is in place before the call because RunCommSettingDialog returns only after
        // the dialog has ended. The cast holds since the dialog run there is a CCamSelDlg.
        uikit::ScopedModalDriver driver([&](QDialog& d) { drive(static_cast<CCamSelDlg&>(d)); });
        return RunCommSettingDialog(app_);
    }
    QByteArray IniBytes() const {
        QFile file(QString::fromStdString(app_.IniPath));
        // A file that can't be opened gives an empty array, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir temp_;
    clApplication app_;
    uikit::RecordingMessageBoxes boxes_;
    int32_t savedLanguage_ = 1;
};

TEST_F(CamSelDlgTest, OpensWithTheCurrentTimeoutsAndInterface) {
    app_.SelectedInterface = 1;
    CCamSelDlg dialog(app_);
    EXPECT_EQ(Control<QLineEdit>(dialog, 1105)->text(), QStringLiteral("1000"));
    EXPECT_EQ(Control<QLineEdit>(dialog, 1108)->text(), QStringLiteral("2000"));
    EXPECT_EQ(Control<QLineEdit>(dialog, 1110)->text(), QStringLiteral("3000"));
    EXPECT_EQ(dialog.InterfaceCombo->count(), 2);
    EXPECT_EQ(dialog.InterfaceCombo->itemText(1), QStringLiteral("Probe CL Ver.1.00"));
    EXPECT_EQ(dialog.InterfaceCombo->currentIndex(), 1);
    EXPECT_EQ(dialog.Selection, 1);
    EXPECT_TRUE(Enabled(dialog, 1102));
    EXPECT_TRUE(Enabled(dialog, 1));
    EXPECT_TRUE(Enabled(dialog, 2));
}

TEST_F(CamSelDlgTest, NoInterfaceSelectedOffersOnlyCancel) {
    // Both cases start from -1, but with two interfaces the list has entries and merely none is
    // current, while with 0 there is nothing to pick.
    for (const int count : {2, 0}) {  // none selected; an empty list
        app_.InterfaceCount = count;
        app_.SelectedInterface = -1;
        CCamSelDlg dialog(app_);
        EXPECT_EQ(dialog.InterfaceCombo->currentIndex(), -1) << count;
        EXPECT_FALSE(Enabled(dialog, 1102)) << count;
        EXPECT_FALSE(Enabled(dialog, 1)) << count;
        EXPECT_TRUE(Enabled(dialog, 2)) << count;
    }
}

// "No settings" is matched with its exact case: "no settings" counts as a chosen port and enables
// OK. An empty or null text counts as no port. The "Detailed setting" button is enabled in every
// case, since it is the way to choose a port.
TEST_F(CamSelDlgTest, OkFollowsThePortOfThePickedInterface) {
    const struct {
        const char16_t* port;  // of the second interface; null: no text at all
        bool ok;
    } cases[] = {
        {u"No settings", false}, {u"", false}, {nullptr, false}, {u"no settings", true}, {u"CL-1", true},
    };
    for (const auto& c : cases) {
        linkPortText = c.port;
        // Starting without a selection makes the pick below a real change of index; a combo box
        // sends no change signal when the index stays the same.
        app_.SelectedInterface = -1;
        CCamSelDlg dialog(app_);
        dialog.InterfaceCombo->setCurrentIndex(1);
        EXPECT_EQ(dialog.Selection, 1);
        EXPECT_TRUE(Enabled(dialog, 1102));
        EXPECT_EQ(Enabled(dialog, 1), c.ok) << (c.port ? QString::fromUtf16(c.port).toStdString() : "null");
    }
}

TEST_F(CamSelDlgTest, DetailedSettingThatChoosesAPortEnablesOk) {
    app_.SelectedInterface = 0;
    CCamSelDlg dialog(app_);
    EXPECT_TRUE(Enabled(dialog, 1102));
    EXPECT_FALSE(Enabled(dialog, 1));
    // The click runs BuiltInSetting before it returns, which turns the port from "No settings"
    // into "ttyUSB0". OK must be judged again afterwards, though the selected index has not
    // changed.
    Control<QPushButton>(dialog, 1102)->click();
    EXPECT_EQ(settingDialogs, 1);
    EXPECT_TRUE(Enabled(dialog, 1));
}

TEST_F(CamSelDlgTest, DefaultFillsTheEditsAndKeepsTheDialogOpen) {
    app_.SelectedInterface = 1;
    // The lambda presses neither OK nor Cancel, so the expected Cancel shows that the Default
    // button did not end the dialog by itself.
    EXPECT_EQ(Run([](CCamSelDlg& d) {
                  Control<QPushButton>(d, 1111)->click();
                  EXPECT_EQ(Control<QLineEdit>(d, 1105)->text(), QStringLiteral("20000"));
                  EXPECT_EQ(Control<QLineEdit>(d, 1108)->text(), QStringLiteral("20000"));
                  EXPECT_EQ(Control<QLineEdit>(d, 1110)->text(), QStringLiteral("20000"));
              }),
              uikit::kResultCancel);
}

// The cases sit on both sides of each limit: 99 and 100, 4294967294 and 4294967295. An entry of
// twenty nines gets the range message, because it is a number however long, while empty text and
// "12a" get the message about integers.
TEST_F(CamSelDlgTest, RefusedEntriesKeepTheDialogOpenWithAMessage) {
    const QString positive = QStringLiteral("Please enter a positive integer.");
    const QString range = QStringLiteral("Please enter an integer from 100 to 4294967294.");
    const struct {
        int edit;
        const char* text;
        QString message;  // empty: accepted
    } cases[] = {
        {1105, "99", range},
        {1108, "", positive},
        {1110, "4294967295", range},
        {1105, "99999999999999999999", range},
        {1108, "12a", positive},
        {1105, "100", {}},
        {1110, "4294967294", {}},
    };
    app_.SelectedInterface = 1;
    for (const auto& c : cases) {
        // The recorder outlives the loop's dialogs, so it is emptied to keep the count below to
        // one case.
        boxes_.shown.clear();
        // A new dialog starts from 1000, 2000 and 3000, which are all valid, so the one edit
        // changed below decides the outcome.
        CCamSelDlg dialog(app_);
        // Shown without a modal loop, so the click returns here and visibility tells whether the
        // dialog closed.
        dialog.show();
        Control<QLineEdit>(dialog, c.edit)->setText(QString::fromUtf8(c.text));
        Control<QPushButton>(dialog, 1)->click();
        const bool accepted = c.message.isEmpty();
        // A refused entry keeps the dialog open; an accepted one closes it with OK.
        EXPECT_EQ(dialog.isVisible(), !accepted) << c.text;
        if (accepted) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.text;
            EXPECT_TRUE(boxes_.shown.empty()) << c.text;
            continue;
        }
        // Fatal on failure, since the lines below index the first box.
        ASSERT_EQ(boxes_.shown.size(), 1u) << c.text;
        EXPECT_EQ(boxes_.shown[0].text, c.message) << c.text;
        EXPECT_EQ(boxes_.shown[0].icon, uikit::MsgIcon::Exclamation);
        EXPECT_EQ(boxes_.shown[0].caption, QStringLiteral("Lumora02"));
        // The focus goes to the refused edit, so the operator can correct the entry at once.
        EXPECT_EQ(dialog.focusWidget(), Control<QLineEdit>(dialog, c.edit)) << c.text;
    }
}

TEST_F(CamSelDlgTest, RefusalsSpeakTheProgramsLanguage) {
    // Index 0 is Japanese and 1 is English, in the same order as the columns of TextTable.
    LanguageIndex = 0;
    app_.SelectedInterface = 1;
    CCamSelDlg dialog(app_);
    Control<QLineEdit>(dialog, 1105)->setText(QStringLiteral("5"));
    Control<QPushButton>(dialog, 1)->click();
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, QStringLiteral(u"100 から 4294967294 までの整数を入力してください。"));
}

TEST_F(CamSelDlgTest, CaptionsComeFromTheTextTable) {
    for (const int language : {0, 1}) {
        LanguageIndex = language;
        CCamSelDlg dialog(app_);
        // Reads the table directly with the loop's language, so the test follows a reworded
        // caption but fails when the dialog uses another row. OK is the exception, with the same
        // text in both languages.
        auto text = [&](int n) { return QString::fromUtf16(TextTable[n][language]); };
        EXPECT_EQ(dialog.windowTitle(), text(6));
        EXPECT_EQ(Control<QPushButton>(dialog, 1102)->text(), text(133));
        EXPECT_EQ(Control<QPushButton>(dialog, 1111)->text(), text(83));
        EXPECT_EQ(Control<QPushButton>(dialog, 2)->text(), text(71));
        EXPECT_EQ(Control<QPushButton>(dialog, 1)->text(), QStringLiteral("OK"));
        EXPECT_EQ(Control<QGroupBox>(dialog, 1100)->title(), text(69));
        EXPECT_EQ(Control<QGroupBox>(dialog, 1103)->title(), text(79));
    }
}

// Every caption fits in both languages, with "Detailed setting" enabled by
// a chosen interface and disabled over an empty list.
TEST_F(CamSelDlgTest, TextsFitInEnglishAndJapanese) {
    for (const int language : {1, 0}) {
        for (const int count : {2, 0}) {
            // Names the combination in each failure message, as the same checks run four times.
            SCOPED_TRACE(testing::Message() << "language " << language << ", interfaces " << count);
            Offer(language, count);
            CCamSelDlg dialog(app_);
            // Showing the dialog lays out its controls; before that their sizes say little about
            // whether a text fits.
            dialog.show();
            EXPECT_EQ(Enabled(dialog, 1102), count > 0);
            const QStringList cut = uikit::CutOffTexts(dialog);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Every control a screen reader reaches has a name in the dialog's
// language, with interfaces to choose from and with none; the time-outs
// are named by their labels as spoken, without the blanks that align the
// captions on screen; the list by its group's title when it shows no
// interface.
TEST_F(CamSelDlgTest, EveryReachableControlHasANameInBothLanguages) {
    for (const int language : {1, 0}) {
        for (const int count : {2, 0}) {
            Offer(language, count);
            CCamSelDlg dialog(app_);
            dialog.show();
            const uikit::ReachableControls found = uikit::ReachControls(dialog);
            const QString summary = found.Summary(QStringLiteral("communication settings, %1 interfaces (%2)")
                                                      .arg(count)
                                                      .arg(language == 0 ? "ja" : "en"));
            EXPECT_TRUE(found.unnamed.isEmpty()) << summary.toStdString();
            EXPECT_TRUE(found.padded.isEmpty()) << summary.toStdString();
            // Printed on success too, leaving a record of what was reached in each of the four
            // combinations.
            std::printf("%s\n", summary.toUtf8().constData());

            auto text = [&](int n) { return QString::fromUtf16(TextTable[n][language]); };
            auto spoken = [&](const char16_t* japanese, const char16_t* english) {
                return QString::fromUtf16(language == 0 ? japanese : english);
            };
            // A label and its edit share one expected name, for example 1109 and 1110 with
            // "Send:". The list 1101 is named by its current interface, the first one here, and
            // with a count of 0 by text 69, the title of group 1100.
            const std::pair<int, QString> names[] = {
                {1104, spoken(u"初回受信：", u"First Receive:")}, {1105, spoken(u"初回受信：", u"First Receive:")},
                {1106, spoken(u"次回受信：", u"Next Receive:")},  {1108, spoken(u"次回受信：", u"Next Receive:")},
                {1109, spoken(u"送信：", u"Send:")},              {1110, spoken(u"送信：", u"Send:")},
                {1111, text(83)}, {2, text(71)},
                {1101, count > 0 ? QStringLiteral("COM port(Build In)") : text(69)},
            };
            // Looked up as plain QWidget because the ids belong to labels, edits, buttons and a
            // combo box.
            for (const auto& [id, name] : names) EXPECT_EQ(uikit::AccessibleName(Control<QWidget>(dialog, id)), name) << id;
            // The screen keeps the captions as written.
            EXPECT_EQ(Control<QLabel>(dialog, 1109)->text(), text(82));
        }
    }
}

TEST_F(CamSelDlgTest, OkStoresAndAppliesTheChoice) {
    app_.SelectedInterface = 0;
    // Taken before the run, so the checks below read the very record that existed then.
    const PlugInHostInfo* host = &app_.HostInfo;
    EXPECT_EQ(Run([](CCamSelDlg& d) {
                  d.InterfaceCombo->setCurrentIndex(1);
                  // Three different values show up any mix-up between the time-outs. "0100" is
                  // read as the number 100, so the INI file gets "100" and not the text as typed.
                  SetTimeouts(d, QStringLiteral("150"), QStringLiteral("4294967294"), QStringLiteral("0100"));
                  Control<QPushButton>(d, 1)->click();
              }),
              uikit::kResultOk);
    EXPECT_EQ(host->FirstRecvTimeout, 150u);
    EXPECT_EQ(host->NextRecvTimeout, 4294967294u);
    EXPECT_EQ(host->SendTimeout, 100u);
    const std::string ini = app_.IniPath;
    EXPECT_EQ(platform::IniReadString(ini, "LUMX_Timeouts", "First Recv", "?"), "150");
    EXPECT_EQ(platform::IniReadString(ini, "LUMX_Timeouts", "Next Recv", "?"), "4294967294");
    EXPECT_EQ(platform::IniReadString(ini, "LUMX_Timeouts", "Send", "?"), "100");
    // The bare name, without the version of the display name.
    EXPECT_EQ(platform::IniReadString(ini, "CAMERA_COMM_Ch00", "SelectInterface", "?"), "Probe CL");
    EXPECT_EQ(app_.SelectedInterface, 1);
    // These three come from applying the interface: the port text of kLink, the rate of kPort, and
    // the proxy as the port in use.
    EXPECT_EQ(app_.PortName, "CL-1");
    EXPECT_EQ(app_.BaudText, "115200 bps");
    EXPECT_EQ(app_.CurrentPort, &app_.PortProxy);
}

TEST_F(CamSelDlgTest, CancelChangesNothingButWhatTheInterfaceStored) {
    app_.SelectedInterface = 1;
    // Gives PortName the value "CL-1" beforehand, so the check at the end has something a wrong
    // apply would change.
    app_.ApplyInterface();
    ASSERT_TRUE(platform::IniWriteString(app_.IniPath, "LUMX_Timeouts", "Send", "3000"));
    // The file has content by now, so comparing its bytes shows a rewritten value as well as an
    // added one.
    const QByteArray before = IniBytes();
    EXPECT_EQ(Run([](CCamSelDlg& d) {
                  // Changes everything the dialog offers before cancelling: the selection, the
                  // first interface's own port, and the three time-outs.
                  d.InterfaceCombo->setCurrentIndex(0);
                  Control<QPushButton>(d, 1102)->click();
                  SetTimeouts(d, QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("500"));
                  Control<QPushButton>(d, 2)->click();
              }),
              uikit::kResultCancel);
    EXPECT_EQ(IniBytes(), before);
    EXPECT_EQ(app_.HostInfo.FirstRecvTimeout, 1000u);
    EXPECT_EQ(app_.SelectedInterface, 1);
    EXPECT_EQ(app_.PortName, "CL-1");
    // The interface keeps the port its own dialog stored.
    EXPECT_EQ(builtInPort, u"ttyUSB0");
}

}  // namespace
