// Every control of the main window that a screen reader reaches has a name
// in the window's language, with each tab's page shown in turn; a label's
// field, a tool button, a value without a label and an up-down's arrows are
// named as the operator sees them. The status fields are read only, and
// nothing else.
#include <QAccessible>
#include <QLabel>
#include <QToolButton>
#include <cstdio>

#include "app/texts/text_table.h"
#include "app/window/tests/window_fixture.h"
#include "uikit/accessible_name.h"
#include "uikit/tests/reachable_controls.h"

namespace {

struct Language {
    const char* lang;
    const char* tag;
};
constexpr Language kLanguages[] = {{"en_US.UTF-8", "en"}, {"ja_JP.UTF-8", "ja"}};

// The name of a control in English and in Japanese; "up" and "down" stand
// for the arrows of an up-down.
struct ExpectedName {
    int id;
    const char* arrow;  // nullptr: the control itself
    const char16_t* names[2];  // Japanese, English
};

constexpr ExpectedName kExpectedNames[] = {
    // Status fields: by the label beside them, or by a name of their own.
    {CCamCtrlDlg::kIdModel, nullptr, {u"Model", u"Model"}},
    {CCamCtrlDlg::kIdVersion, nullptr, {u"Ver.", u"Ver."}},
    {CCamCtrlDlg::kIdElapsed, nullptr, {u"経過時間", u"Elapsed time"}},
    {CCamCtrlDlg::kIdPortName, nullptr, {u"ポート", u"Port"}},
    {CCamCtrlDlg::kIdStatus, nullptr, {u"接続状態", u"Connection status"}},
    // Tool buttons: the words of their tooltips.
    {CCamCtrlDlg::kIdSelectCamera, nullptr, {u"カメラ選択", u"Select camera"}},
    {CCamCtrlDlg::kIdConnect, nullptr, {u"接続", u"Connect"}},
    {CCamCtrlDlg::kIdCancelReceive, nullptr, {u"受信キャンセル", u"Cancel receiving"}},
    // Control Panel: a grid cell, its arrows, a field below its label.
    {1701, nullptr, {u"ゲインG/mono Odd", u"Gain G/mono Odd"}},
    {1721, "up", {u"ゲインG/mono Oddを上げる", u"Gain G/mono Odd up"}},
    {1732, "down", {u"オフセットR Evenを下げる", u"Offset R Even down"}},
    {1784, nullptr, {u"露光時間", u"Exposure time"}},
    {1777, nullptr, {u"露光時間", u"Exposure time"}},
    // Control Panel-2: fields and arrows by their labels.
    {1804, nullptr, {u"レベル", u"Level"}},
    {1808, "up", {u"レベルを上げる", u"Level up"}},
    {1811, "down", {u"ライン遅延を下げる", u"Line delay down"}},
    // A check box inside a group: by its own text, not the group's title.
    {1818, nullptr, {u"有効", u"Enable"}},
    // Camera's memory: a button's own text.
    {1070, nullptr, {u"読み込み", u"Load"}},
};

class MainWindowNamesTest : public MainWindowTest {
protected:
    // The window started anew in the language.
    void StartIn(const Language& language) {
        ::setenv("LANG", language.lang, 1);
        WriteIni(true);
        Start();
    }
    QObject* Named(const ExpectedName& expected) const {
        QWidget* control = Control(expected.id);
        if (!control || !expected.arrow) return control;
        return control->findChild<QToolButton*>(QString::fromLatin1(expected.arrow));
    }
};

TEST_F(MainWindowNamesTest, EveryReachableControlHasANameOnEveryPageInBothLanguages) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.lang);
        StartIn(language);
        for (int tab = 0; tab < window_->TabCtrl->count(); ++tab) {
            window_->TabCtrl->setCurrentIndex(tab);
            const uikit::ReachableControls found = uikit::ReachControls(*window_);
            const QString summary = found.Summary(
                QStringLiteral("main window, tab %1 \"%2\" (%3)")
                    .arg(tab)
                    .arg(window_->TabCtrl->tabText(tab), QString::fromLatin1(language.tag)));
            EXPECT_TRUE(found.unnamed.isEmpty()) << summary.toStdString();
            EXPECT_TRUE(found.padded.isEmpty()) << summary.toStdString();
            EXPECT_GT(found.count, 0);
            std::printf("%s\n", summary.toUtf8().constData());
        }
        Stop();
    }
}

TEST_F(MainWindowNamesTest, ControlsOfEachKindCarryTheirNamesInBothLanguages) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.lang);
        StartIn(language);
        for (const ExpectedName& expected : kExpectedNames) {
            QObject* control = Named(expected);
            ASSERT_NE(control, nullptr) << expected.id;
            EXPECT_EQ(uikit::AccessibleName(control), QString::fromUtf16(expected.names[LanguageIndex == 0 ? 0 : 1]))
                << expected.id << (expected.arrow ? expected.arrow : "");
        }
        Stop();
    }
}

// The labels beside the fields are tied to them, so a screen reader that
// follows "labelled by" finds them too; a list is named by its current item
// on this platform and by its label only through the tie.
TEST_F(MainWindowNamesTest, LabelsAreTiedToTheControlsTheyStandFor) {
    WriteIni(true);
    Start();
    const std::pair<int, int> ties[] = {
        {CCamCtrlDlg::kIdElapsedLabel, CCamCtrlDlg::kIdElapsed}, {CCamCtrlDlg::kIdSerialLabel, CCamCtrlDlg::kIdSerial},
        {1773, 1780}, {1777, 1784}, {1821, 1816}, {1825, 1807},
    };
    for (const auto& [label, control] : ties) {
        EXPECT_EQ(Control<QLabel>(label)->buddy(), Control(control)) << label;
        EXPECT_EQ(uikit::Related(Control(control), QAccessible::Label), QList<QObject*>{Control(label)}) << control;
    }
    // A check box that stands in a group is not labelled by the group.
    EXPECT_TRUE(uikit::Related(Control(1818), QAccessible::Label).isEmpty());
}

// The operator reads the status fields and cannot type into them: a screen
// reader must not be told they can be edited.
TEST_F(MainWindowNamesTest, StatusFieldsAreReadOnlyAndNotEditable) {
    WriteIni(true);
    Start();
    const int fields[] = {CCamCtrlDlg::kIdPortName, CCamCtrlDlg::kIdBaud,    CCamCtrlDlg::kIdModel,
                          CCamCtrlDlg::kIdVersion,  CCamCtrlDlg::kIdSerial,  CCamCtrlDlg::kIdHint,
                          CCamCtrlDlg::kIdStatus,   CCamCtrlDlg::kIdElapsed};
    for (int id : fields) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Control(id));
        ASSERT_NE(field, nullptr) << id;
        EXPECT_TRUE(field->state().readOnly) << id;
        EXPECT_FALSE(field->state().editable) << id;
    }
}

}  // namespace
