/*
 * Lets the user pick a port interface, open that interface's own settings and edit three
 * time-outs. The dialog works on copies: the constructor takes the time-outs from the
 * application's host record, and edits end up in the dialog's members, since the application is
 * held as const. UpdateData moves the time-outs between members and fields in either direction. OK
 * depends on the selected interface reporting a chosen port, so the buttons are set again after a
 * new selection and after the interface's own dialog.
 */
#include "app/dialogs/cam_sel_dlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/controls/app_text.h"
#include "app/core/application.h"
#include "app/dialogs/timeout_entry.h"
#include "platform/text.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"
#include "uikit/field_text.h"
#include "uikit/message_box.h"

namespace {

constexpr int kInterfaceComboId = 1101;
constexpr int kDetailButtonId = 1102;
// The three arrays share one index with UpdateData's member list: 0 is the first receive, 1 the
// next receive and 2 the send time-out.
constexpr int kTimeoutEditIds[3] = {1105, 1108, 1110};
constexpr int kTimeoutLabelIds[3] = {1104, 1106, 1109};
constexpr int kTimeoutLabelTexts[3] = {80, 81, 82};
constexpr int kDefaultButtonId = 1111;
// In msec, and the same value a start uses when the INI file has no entry.
constexpr uint32_t kDefaultTimeout = 20000;

// The two refusals of a time-out entry, {Japanese, English}.
const char16_t* const kNotANumberText[2] = {u"正の整数を入力してください。",
                                            u"Please enter a positive integer."};
const char16_t* const kRangeText[2] = {u"%1 から %2 までの整数を入力してください。",
                                       u"Please enter an integer from %1 to %2."};

// Index 0 takes the Japanese text and any other value the English one, so the index cannot leave
// the pair.
QString InLanguage(const char16_t* const (&pair)[2]) {
    return QString::fromUtf16(pair[LanguageIndex == 0 ? 0 : 1]);
}

}  // namespace

CCamSelDlg::CCamSelDlg(const clApplication& app, QWidget* parent)
    : QDialog(parent),
      FirstRecvTimeout(app.HostInfo.FirstRecvTimeout),
      NextRecvTimeout(app.HostInfo.NextRecvTimeout),
      SendTimeout(app.HostInfo.SendTimeout),
      app_(app) {
    const uikit::DialogUnits du(font());
    setFixedSize(du.X(244), du.Y(173));

    // Created in tab order.
    // "Detailed setting" takes more room than the buttons below it, whose
    // right edge it keeps.
    InterfaceCombo = uikit::Place(new QComboBox(this), kInterfaceComboId, du.Rect(14, 20, 150, 14));
    detailButton_ = uikit::Place(new QPushButton(this), kDetailButtonId, du.Rect(170, 19, 62, 16));
    // Keeps signs and letters from being typed, but an empty field or a number out of range still
    // gets through; UpdateData catches those.
    const auto* digitsOnly = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int i = 0; i < 3; ++i) {
        timeoutEdits_[i] = uikit::Place(new QLineEdit(this), kTimeoutEditIds[i], du.Rect(86, 70 + 20 * i, 60, 14));
        timeoutEdits_[i]->setValidator(digitsOnly);
    }
    auto* defaults = uikit::Place(new QPushButton(this), kDefaultButtonId, du.Rect(176, 108, 56, 16));
    okButton_ = uikit::Place(new QPushButton(QStringLiteral("OK"), this), 1, du.Rect(118, 150, 56, 16));
    auto* cancel = uikit::Place(new QPushButton(this), 2, du.Rect(180, 150, 56, 16));
    okButton_->setDefault(true);

    // A widget created later lies above its siblings, so without lower() the frames would cover
    // the controls and take their clicks.
    uikit::Place(new QGroupBox(this), 1100, du.Rect(7, 7, 230, 36))->lower();
    uikit::Place(new QGroupBox(this), 1103, du.Rect(7, 52, 230, 86))->lower();
    for (int i = 0; i < 3; ++i) {
        auto* label = uikit::Place(new QLabel(this), kTimeoutLabelIds[i], du.Rect(14, 72 + 20 * i, 70, 10));
        uikit::LabelFor(label, timeoutEdits_[i]);
        auto* unit = new QLabel(QStringLiteral("msec"), this);
        unit->setGeometry(du.Rect(150, 72 + 20 * i, 24, 10));
    }

    connect(detailButton_, &QPushButton::clicked, this, &CCamSelDlg::OnDetailedSetting);
    connect(defaults, &QPushButton::clicked, this, &CCamSelDlg::OnDefault);
    connect(okButton_, &QPushButton::clicked, this, &CCamSelDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CCamSelDlg::reject);

    // The list comes first because UpdateButtons judges by its current index.
    FillInterfaceList();
    UpdateButtons();
    UpdateData(false);
    // Connected only after filling; otherwise the first selection would already run the handler
    // and move the focus to the detail button.
    connect(InterfaceCombo, &QComboBox::currentIndexChanged, this, &CCamSelDlg::OnSelChangeInterface);
}

void CCamSelDlg::SetCaptions() {
    setWindowTitle(AppText(6));
    detailButton_->setText(AppText(133));
    uikit::FindControl<QPushButton>(this, kDefaultButtonId)->setText(AppText(83));
    uikit::FindControl<QPushButton>(this, 2)->setText(AppText(71));
    uikit::FindControl<QGroupBox>(this, 1100)->setTitle(AppText(69));
    // The list sits in the group box's frame, not in the box: the title names it.
    InterfaceCombo->setAccessibleName(AppText(69));
    uikit::FindControl<QGroupBox>(this, 1103)->setTitle(AppText(79));
    for (int i = 0; i < 3; ++i) {
        uikit::ShowCaption(uikit::FindControl<QLabel>(this, kTimeoutLabelIds[i]), AppText(kTimeoutLabelTexts[i]));
    }
}

void CCamSelDlg::FillInterfaceList() {
    SetCaptions();
    InterfaceCombo->clear();
    for (int32_t i = 0; i < app_.InterfaceCount; ++i) {
        InterfaceCombo->addItem(QString::fromStdString(app_.InterfaceNames[static_cast<size_t>(i)]));
    }
    // Selection keeps the application's index even when it is outside the list; the combo box then
    // shows no entry.
    Selection = app_.SelectedInterface;
    InterfaceCombo->setCurrentIndex(Selection >= 0 && Selection < InterfaceCombo->count() ? Selection : -1);
}

void CCamSelDlg::UpdateButtons() {
    const int selected = InterfaceCombo->currentIndex();
    // A selection is enough here, since the port may still have to be chosen in the dialog this
    // button opens.
    detailButton_->setEnabled(selected != -1);
    bool portChosen = false;
    if (selected >= 0 && static_cast<size_t>(selected) < app_.Interfaces.size()) {
        const std::u16string port =
            platform::Utf16FromNullable(app_.Interfaces[static_cast<size_t>(selected)]->GetPortName());
        // "No settings" is what an interface can report before a port is chosen, so it counts like
        // an empty name.
        portChosen = !port.empty() && port != u"No settings";
    }
    okButton_->setEnabled(portChosen);
}

void CCamSelDlg::OnSelChangeInterface() {
    Selection = InterfaceCombo->currentIndex();
    UpdateButtons();
    detailButton_->setFocus();
}

void CCamSelDlg::OnDetailedSetting() {
    const int selected = InterfaceCombo->currentIndex();
    if (selected >= 0 && static_cast<size_t>(selected) < app_.Interfaces.size()) {
        // What the interface's own dialog stores stays stored, whatever ends this one.
        app_.Interfaces[static_cast<size_t>(selected)]->SettingDlg();
    }
    // The interface's dialog may have changed the port name, so OK is judged anew.
    UpdateButtons();
}

void CCamSelDlg::OnDefault() {
    // Changes the dialog's copies and fields only; the host record keeps its values.
    FirstRecvTimeout = NextRecvTimeout = SendTimeout = kDefaultTimeout;
    UpdateData(false);
}

// With save false the members fill the fields. With save true the fields are read from top to
// bottom, and the first bad entry shows a message, gets the focus with its text selected and ends
// the reading with false. Members above it have their new values by then: if the second field is
// bad, FirstRecvTimeout is already set and the other two are unchanged.
bool CCamSelDlg::UpdateData(bool save) {
    uint32_t* const members[3] = {&FirstRecvTimeout, &NextRecvTimeout, &SendTimeout};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* edit = timeoutEdits_[i];
        if (!save) {
            uikit::ShowText(edit, QString::number(*members[i]));
            continue;
        }
        uint32_t value = 0;
        const TimeoutEntry entry = ParseTimeoutEntry(edit->text().toStdU16String(), &value);
        if (entry != TimeoutEntry::Valid) {
            const QString text = entry == TimeoutEntry::NotANumber
                                     ? InLanguage(kNotANumberText)
                                     : InLanguage(kRangeText).arg(kTimeoutMin).arg(kTimeoutMax);
            uikit::ShowInputError(this, text, QString::fromStdString(app_.Stem));
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        *members[i] = value;
    }
    return true;
}

void CCamSelDlg::accept() {
    // OK stands only for an interface whose port has been chosen.
    if (!okButton_->isEnabled() || !UpdateData(true)) return;
    QDialog::accept();
}
