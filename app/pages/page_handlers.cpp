// The handlers that the camera pages share: operator input on a bound
// control becomes the item's current value and, for Send buttons, list
// choices, switches and command buttons, a command to the camera.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <algorithm>

#include "app/controls/app_text.h"
#include "app/pages/cam_page_base.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "uikit/field_text.h"
#include "uikit/up_down.h"

namespace {

// Text numbers of the input errors and their caption.
constexpr int kTextError = 28;
constexpr int kTextValueMissing = 34;
constexpr int kTextNotNumber = 35;
constexpr int kTextNoChoice = 36;
constexpr int kTextPleaseWait = 105;
constexpr int kTextProcessing = 104;

// A typed value is read from at most this many characters, a spin edit
// on focus loss from at most this many.
constexpr int kTypedValueUnits = 499;
constexpr int kSpinEditUnits = 256;
// A tooltip holds at most this many UTF-16 units.
constexpr int kToolTipUnits = 79;

// A popup menu, the edit's context menu and the menu bar take the keyboard
// only for their while and give it back: the edit keeps its place and its
// text. Every other focus-out (Tab, a click elsewhere, another window
// becoming active) is a loss.
bool LosesFocus(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

bool AllDecimalDigits(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

template <class Record>
Record* clCamPageBase::ItemOf(int32_t id, int32_t type, clCtrlBinding** binding) const {
    clCtrlBinding* b = BindingOf(id);
    if (!b || !b->Item || b->Item->Type != type) return nullptr;
    *binding = b;
    return dynamic_cast<Record*>(b->Item);
}

QWidget* clCamPageBase::BoxOwner() {
    QWidget* owner = MainDlg ? MainDlg->MessageBoxOwner() : nullptr;
    return owner ? owner : this;
}

void clCamPageBase::InputError(const QString& text) {
    uikit::ShowInputError(BoxOwner(), text, AppText(kTextError));
}

bool clCamPageBase::SendStep(const clCamItem& item, int32_t count, int32_t param) {
    clCmdParam cmd;
    cmd.Format = item.Format;
    cmd.Command = item.Command;
    cmd.Count = count;
    cmd.Param[0] = param;
    std::string text;
    if (clEachCamera::FormatCommand(text, cmd) != kFormatDone) return false;
    if (!HostIdle()) return false;
    text += '\r';
    return MainDlg->SendReportedCommand(platform::Utf8ToUtf16(text)) == 0;
}

void clCamPageBase::OnSelChangeList(int32_t id) {
    clCtrlBinding* b = nullptr;
    auto* item = ItemOf<clCamItemList>(id, 4, &b);
    if (!item) return;
    auto* combo = Role<QComboBox>(*b, role::kMain);
    const int index = combo ? combo->currentIndex() : -1;
    if (!IsListIndex(item->Values, index)) {
        InputError(AppText(kTextNoChoice));
        return;
    }
    // A pick the camera can't take now changes nothing: the list shows the
    // camera's choice again.
    if (!HostIdle()) {
        ShowCurrentValue(*b);
        return;
    }
    item->CurrentIndex = index;
    SendStep(*item, 1, item->Values[index]);
}

void clCamPageBase::OnSendEditValue(int32_t id) {
    clCtrlBinding* b = nullptr;
    auto* item = ItemOf<clCamItemValue>(id, 3, &b);
    auto* edit = item ? Role<QLineEdit>(*b, role::kMain) : nullptr;
    if (!edit) return;
    const QString text = edit->text().left(kTypedValueUnits);
    if (text.isEmpty()) {
        InputError(AppText(kTextValueMissing));
        return;
    }
    if (!AllDecimalDigits(text)) {
        InputError(AppText(kTextNotNumber));
        return;
    }
    // Digits only: a number beyond 32 bits saturates to 2147483647.
    const int32_t value = platform::ParseLong(text.toStdU16String(), 10);
    if (value < item->Min || value > item->Max) {
        InputError(RangeText(item->Min, item->Max, item->Default));
        return;
    }
    item->Current = value;
    uikit::ShowText(edit, QString::number(value));
    SendStep(*item, 1, value);
}

void clCamPageBase::OnSendSpinValue(int32_t id) {
    clCtrlBinding* b = nullptr;
    auto* item = ItemOf<clCamItemValue>(id, 2, &b);
    auto* upDown = item ? Role<uikit::UpDown>(*b, role::kUpDown) : nullptr;
    if (!upDown) return;
    const int32_t pos = upDown->Pos();
    item->Current = pos;
    if (auto* edit = Role<QLineEdit>(*b, role::kMain)) uikit::ShowText(edit, QString::number(pos));
    SendStep(*item, 1, pos);
}

int32_t clCamPageBase::OnDeltaPosValue(int32_t id, int32_t pos, int32_t delta) {
    clCtrlBinding* b = nullptr;
    auto* item = ItemOf<clCamItemValue>(id, 2, &b);
    auto* upDown = item ? Role<uikit::UpDown>(*b, role::kUpDown) : nullptr;
    if (!upDown) return 0;
    int64_t value = int64_t{pos} + delta;
    if (value < upDown->Low()) value = upDown->Low();
    if (value > upDown->High()) value = upDown->High();
    item->Current = static_cast<int32_t>(value);
    return 0;
}

void clCamPageBase::OnKillFocusValue(int32_t id) {
    clCtrlBinding* b = nullptr;
    auto* item = ItemOf<clCamItemValue>(id, 2, &b);
    auto* upDown = item ? Role<uikit::UpDown>(*b, role::kUpDown) : nullptr;
    auto* edit = item ? Role<QLineEdit>(*b, role::kMain) : nullptr;
    if (!upDown || !edit) return;
    int32_t value = platform::ParseLong(edit->text().left(kSpinEditUnits).toStdU16String());
    // A number inside the range keeps its text as typed.
    if (value < upDown->Low()) {
        value = upDown->Low();
        uikit::ShowText(edit, QString::number(value));
    } else if (value > upDown->High()) {
        value = upDown->High();
        uikit::ShowText(edit, QString::number(value));
    }
    item->Current = value;
}

void clCamPageBase::OnClickSwitch(int32_t id) {
    clCtrlBinding* b = nullptr;
    auto* item = ItemOf<clCamItemSwitch>(id, 5, &b);
    auto* check = item ? Role<QCheckBox>(*b, role::kMain) : nullptr;
    if (!check) return;
    if (!HostIdle()) {  // as a list's pick
        ShowCurrentValue(*b);
        return;
    }
    const bool on = check->isChecked();
    item->Current = on ? 1 : 0;
    SendStep(*item, 1, on ? item->On : item->Off);
}

bool clCamPageBase::OnSendCommand(int32_t id) {
    const clCtrlBinding* b = BindingOf(id);
    return b && b->Item && SendStep(*b->Item, 0, 0);
}

void clCamPageBase::ConfirmAndSend(int32_t buttonId, int questionText, int captionText,
                                   uikit::MsgButtons buttons) {
    const QString question = AppText(questionText);
    const QString caption = AppText(captionText);
    const bool goOn = buttons == uikit::MsgButtons::YesNo
                          ? uikit::AskYesNo(BoxOwner(), question, caption)
                          : uikit::AskOkCancel(BoxOwner(), question, caption);
    if (!goOn || !MainDlg) return;
    MainDlg->ShowWaitMessage(true, kTextPleaseWait, kTextProcessing);
    // Only the end of a command takes the wait message down: without one it
    // would stay up for good.
    if (!OnSendCommand(buttonId)) MainDlg->ShowWaitMessage(false, 0, 0);
}

bool clCamPageBase::OnToolTipText(int32_t id, QString& text) const {
    auto it = ToolTipMap.find(id);
    if (it == ToolTipMap.end()) return false;
    int units = std::min<int>(it->second.size(), kToolTipUnits);
    if (units < it->second.size() && it->second.at(units - 1).isHighSurrogate()) --units;
    text = it->second.left(units);
    return true;
}

bool clCamPageBase::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusOut && type != QEvent::ToolTip)
        return TabPage::eventFilter(watched, event);
    bool numeric = false;
    const int32_t id = watched->objectName().toInt(&numeric);
    if (numeric && type == QEvent::FocusOut && killFocusIds_.count(id)) {
        if (LosesFocus(static_cast<QFocusEvent*>(event)->reason())) OnKillFocusValue(id);
    } else if (numeric && type == QEvent::ToolTip && toolTipsOn_) {
        QString text;
        if (OnToolTipText(id, text)) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text,
                               static_cast<QWidget*>(watched));
            return true;
        }
    }
    return TabPage::eventFilter(watched, event);
}
