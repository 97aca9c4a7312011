/*
 * Connects the controls of a camera page with the items of the loaded camera definition. A page
 * lists its control ids under section names; ResolveBindings looks up the item of each section,
 * fills the controls with ranges and defaults and collects the ids that may be used in EnableList.
 * ApplyBusyState then enables or greys those ids as the host is idle or busy, and
 * ShowCurrentValues brings in what the camera reported. The Wire methods lead the operator's
 * actions to the page's handlers. A page that binds anew has to call ClearBindings first.
 */
#include "app/pages/cam_page_base.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "app/controls/app_text.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/field_text.h"
#include "uikit/greyed_controls.h"
#include "uikit/up_down.h"

namespace {

// What screen readers call an up-down's arrows: "%s up", "%s down".
constexpr int kTextArrowUp = 140;
constexpr int kTextArrowDown = 141;

// A replacement and not a format, so percent signs in the value's name do no harm. "%s up" with
// "Gain" gives "Gain up".
QString ArrowName(int text, const QString& value) { return AppText(text).replace(QLatin1String("%s"), value); }

// Null when the item is not of this record class. The callers test for it, so a Type number that
// doesn't fit the record leaves the controls as they are.
template <class Record>
Record* As(clCamItem* item) {
    return dynamic_cast<Record*>(item);
}

// A binding need not have every kind of control, so this and the helpers below accept null and do
// nothing.
void SetUpUpDown(uikit::UpDown* upDown, int32_t min, int32_t max, int32_t pos) {
    if (!upDown) return;
    upDown->SetRange(min, max);
    upDown->SetPos(pos);
}

// The range comes before the value, because QSlider forces a value into the range it has at that
// moment.
void SetUpSlider(QSlider* slider, const clCamItemValue& value) {
    if (!slider) return;
    slider->setRange(value.Min, value.Max);
    slider->setSingleStep(1);
    slider->setPageStep(SliderPageStep(value.Min, value.Max));
    slider->setValue(value.Default);
}

// An index outside the list selects nothing.
void SelectEntry(QComboBox* combo, int32_t index) {
    if (!combo) return;
    // For a combo of three entries 0 to 2 are taken; 3 and -2 both become -1, which Qt shows as no
    // selection.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// The index is set last: Qt selects the first entry by itself when it is added to an empty combo,
// even if index asks for none.
void FillCombo(QComboBox* combo, const std::vector<std::string>& texts, int32_t index) {
    if (!combo) return;
    combo->clear();
    for (const std::string& text : texts) combo->addItem(QString::fromStdString(text));
    SelectEntry(combo, index);
}

// The number of a switch state: 0 off, 1 on, anything else (2: the camera
// reported neither number) the default state.
int32_t SwitchNumber(const clCamItemSwitch& item, int32_t state) {
    // With Off 4, On 7 and DefaultSwitch 1, state 2 becomes 1 and gives 7.
    if (state != 0 && state != 1) state = item.DefaultSwitch;
    return state == 1 ? item.On : item.Off;
}

// Quietly: the page sends a switch's command on every change of its box
// but its own.
void Tick(QCheckBox* check, const clCamItemSwitch& item, int32_t state) {
    if (!check) return;
    const QSignalBlocker quiet(check);
    // The tick follows the number, not the state: with Off 1 and On 0 the box is ticked in the off
    // state.
    check->setChecked(SwitchNumber(item, state) != 0);
}

void ShowNumber(QLineEdit* edit, int32_t value) {
    if (edit) uikit::ShowText(edit, QString::number(value));
}

}  // namespace

// A hundredth of the number of positions, but at least 1: 0..511 has 512 positions and gives 5,
// 0..50 has 51 and gives 1. The sum is done in 64 bits, since the distance from INT32_MIN to
// INT32_MAX doesn't fit into 32.
int32_t SliderPageStep(int32_t min, int32_t max) {
    const int64_t step = (int64_t{max} - min + 1) / 100;
    return step == 0 ? 1 : static_cast<int32_t>(step);
}

// Text 30 is used as a printf format, so every translation of it must take exactly these three
// integers in this order.
QString RangeText(int32_t min, int32_t max, int32_t def) {
    return QString::asprintf(AppText(30).toUtf8().constData(), min, max, def);
}

clCamPageBase::clCamPageBase(QWidget* parent) : TabPage(parent) {}

// InitPage goes first, since the state update works on the controls and lists it sets up.
bool clCamPageBase::OnInitDialog() {
    InitPage();
    UpdateControlState(0, 0);
    return true;
}

// The host may have become busy or idle while another tab was shown, so the state is brought up to
// date before the page appears.
bool clCamPageBase::OnSetActive() {
    UpdateControlState(0, 0);
    return TabPage::OnSetActive();
}

QWidget* clCamPageBase::Control(int32_t id) const {
    return uikit::FindControl<QWidget>(this, id);
}

// The place of an id in CtrlIds is its role, so the order of the calls matters. An id bound a
// second time is found under its latest binding only.
void clCamPageBase::BindControl(int32_t id, clCtrlBinding* binding) {
    binding->CtrlIds.push_back(id);
    bindingById_[id] = binding;
}

// Bindings owns the object on the heap, so the returned pointer and those in bindingById_ stay
// valid while the vector grows, until ClearBindings.
clCtrlBinding* clCamPageBase::AddBinding(const char* section, std::initializer_list<int32_t> ids) {
    auto binding = std::make_unique<clCtrlBinding>();
    binding->Name = section;
    for (int32_t id : ids) BindControl(id, binding.get());
    Bindings.push_back(std::move(binding));
    return Bindings.back().get();
}

// A zero in a row is not stored, so the ids behind it move up one place in CtrlIds.
void clCamPageBase::BindRows(std::span<const clBindingRow> rows) {
    for (const clBindingRow& row : rows) {
        clCtrlBinding* binding = AddBinding(row.Section, {});
        for (int32_t id : row.Ids)
            if (id != 0) BindControl(id, binding);
    }
}

// Null for an id that no binding has taken.
clCtrlBinding* clCamPageBase::BindingOf(int32_t id) const {
    auto it = bindingById_.find(id);
    return it == bindingById_.end() ? nullptr : it->second;
}

// The map holds bare pointers into Bindings, so both have to be emptied together. Pointers from
// AddBinding or BindingOf must not be used after this.
void clCamPageBase::ClearBindings() {
    bindingById_.clear();
    Bindings.clear();
    EnableList.clear();
}

// Has to run after each load of a camera definition, because the items belong to it. EnableList
// and the tool tips are built from nothing, and a binding without an item adds to neither.
void clCamPageBase::ResolveBindings(bool withSlider) {
    EnableList.clear();
    ToolTipMap.clear();
    for (const auto& binding : Bindings) {
        // A failed look-up leaves no item behind: the old one went with the last load.
        binding->Item = Camera ? Camera->FindBySection(binding->Name) : nullptr;
        if (binding->Item) ApplyItemToControls(binding.get(), withSlider);
    }
}

void clCamPageBase::SetToolTip(const clCtrlBinding& binding, size_t role, const QString& text) {
    if (Role<QWidget>(binding, role)) ToolTipMap[binding.CtrlIds[role]] = text;
}

// Ranges and defaults are filled in for disabled items too; only tool tips are kept to enabled
// ones. The Type number decides which control is expected in which role.
void clCamPageBase::ApplyItemToControls(clCtrlBinding* binding, bool withSlider) {
    clCamItem* item = binding->Item;
    if (!item) return;
    const clCtrlBinding& b = *binding;
    const bool enabled = item->Enable != 0;
    if (enabled) {
        // Only noted here. The controls are enabled later by ApplyBusyState, when the host is
        // idle.
        EnableList.insert(EnableList.end(), b.CtrlIds.begin(), b.CtrlIds.end());
    } else {
        // Greyed at once and left out of EnableList, so ApplyBusyState doesn't enable them again.
        for (int32_t id : b.CtrlIds)
            uikit::EnableControl(Control(id), false);
    }

    switch (item->Type) {
    case 2:
        if (auto* v = As<clCamItemValue>(item)) {
            // A page that uses its slider for something else passes false, and the slider keeps
            // its range and gets no tip.
            if (withSlider) SetUpSlider(Role<QSlider>(b, role::kSlider), *v);
            SetUpUpDown(Role<uikit::UpDown>(b, role::kUpDown), v->Min, v->Max, v->Default);
            if (enabled) {
                const QString tip = RangeText(v->Min, v->Max, v->Default);
                if (withSlider && Role<QSlider>(b, role::kSlider))
                    SetToolTip(b, role::kSlider, tip);
                if (Role<uikit::UpDown>(b, role::kUpDown)) SetToolTip(b, role::kUpDown, tip);
            }
        }
        break;
    case 3:
        if (auto* v = As<clCamItemValue>(item)) {
            // The number is typed straight into the edit field, so the range shows only in the
            // tip.
            auto* edit = Role<QLineEdit>(b, role::kMain);
            ShowNumber(edit, v->Default);
            if (enabled && edit) SetToolTip(b, role::kMain, RangeText(v->Min, v->Max, v->Default));
        }
        break;
    case 4:
        if (auto* l = As<clCamItemList>(item))
            FillCombo(Role<QComboBox>(b, role::kMain), l->Texts, l->DefaultIndex);
        break;
    case 5:
        if (auto* s = As<clCamItemSwitch>(item))
            Tick(Role<QCheckBox>(b, role::kMain), *s, s->DefaultSwitch);
        break;
    case 6:
        if (auto* v2 = As<clCamItemValue2>(item)) {
            auto* first = Role<uikit::UpDown>(b, role::kUpDown);
            // This type has two numbers and no slider, so the second up-down takes the slider's
            // place in the binding.
            auto* second = Role<uikit::UpDown>(b, role::kSlider);
            SetUpUpDown(first, v2->Min, v2->Max, v2->Default);
            SetUpUpDown(second, v2->Min2, v2->Max2, v2->Default2);
            if (enabled && first)
                SetToolTip(b, role::kUpDown, RangeText(v2->Min, v2->Max, v2->Default));
            if (enabled && second)
                SetToolTip(b, role::kSlider, RangeText(v2->Min2, v2->Max2, v2->Default2));
        }
        break;
    case 7:
        if (auto* vl = As<clCamItemValueList>(item)) {
            auto* slider = Role<QSlider>(b, role::kSlider);
            auto* upDown = Role<uikit::UpDown>(b, role::kUpDown);
            // Set up without regard to withSlider, which only governs Type 2.
            SetUpSlider(slider, *vl);
            SetUpUpDown(upDown, vl->Min, vl->Max, vl->Default);
            if (enabled) {
                const QString tip = RangeText(vl->Min, vl->Max, vl->Default);
                if (slider) SetToolTip(b, role::kSlider, tip);
                if (upDown) SetToolTip(b, role::kUpDown, tip);
            }
            FillCombo(Role<QComboBox>(b, role::kList), vl->Texts, vl->DefaultIndex);
        }
        break;
    case 8:
        if (auto* l2 = As<clCamItemList2>(item)) {
            FillCombo(Role<QComboBox>(b, role::kMain), l2->Texts, l2->DefaultIndex);
            FillCombo(Role<QComboBox>(b, role::kSecondList), l2->Texts2, l2->DefaultIndex2);
        }
        break;
    default:
        break;
    }
}

void clCamPageBase::ShowCurrentValues() {
    for (const auto& binding : Bindings) ShowCurrentValue(*binding);
}

// Moves positions and selections only. Ranges and list entries must already be there from
// ApplyItemToControls, as an index is checked against the entries in the combo.
void clCamPageBase::ShowCurrentValue(const clCtrlBinding& b) {
    clCamItem* item = b.Item;
    if (!item) return;
    switch (item->Type) {
    case 2:
        if (auto* v = As<clCamItemValue>(item))
            if (auto* upDown = Role<uikit::UpDown>(b, role::kUpDown))
                upDown->SetPos(v->Current);
        break;
    case 3:
        if (auto* v = As<clCamItemValue>(item))
            ShowNumber(Role<QLineEdit>(b, role::kMain), v->Current);
        break;
    case 4:
        // After a reply that matched no entry the index is outside the list, and the combo then
        // shows no selection.
        if (auto* l = As<clCamItemList>(item))
            SelectEntry(Role<QComboBox>(b, role::kMain), l->CurrentIndex);
        break;
    case 5:
        // Quiet like the default tick, so showing the camera's answer doesn't send the command
        // back to it.
        if (auto* s = As<clCamItemSwitch>(item))
            Tick(Role<QCheckBox>(b, role::kMain), *s, s->Current);
        break;
    case 6:
        if (auto* v2 = As<clCamItemValue2>(item)) {
            if (auto* first = Role<uikit::UpDown>(b, role::kUpDown)) first->SetPos(v2->Current);
            if (auto* second = Role<uikit::UpDown>(b, role::kSlider))
                second->SetPos(v2->Current2);
        }
        break;
    case 7:
        if (auto* vl = As<clCamItemValueList>(item)) {
            if (auto* slider = Role<QSlider>(b, role::kSlider)) slider->setValue(vl->Current);
            if (auto* upDown = Role<uikit::UpDown>(b, role::kUpDown))
                upDown->SetPos(vl->Current);
            SelectEntry(Role<QComboBox>(b, role::kList), vl->CurrentIndex);
        }
        break;
    case 8:
        if (auto* l2 = As<clCamItemList2>(item)) {
            SelectEntry(Role<QComboBox>(b, role::kMain), l2->CurrentIndex);
            SelectEntry(Role<QComboBox>(b, role::kSecondList), l2->CurrentIndex2);
        }
        break;
    default:
        break;
    }
}

// A page without a host counts as not idle, and so does a running text load, even while CommState
// is 0.
bool clCamPageBase::HostIdle() const {
    // CommState 0: connected and no command under way.
    return MainDlg && !MainDlg->EngineTextLoadActive() && MainDlg->EngineCommState() == 0;
}

// CommState 0 enables the control. With -1 or without a host it is greyed for State; with any
// other value, or during a text load at CommState 0, it is greyed for Command.
void clCamPageBase::EnableForIdleHost(QWidget* control) const {
    // CommState -1: not connected; any other state but idle is a command's.
    const bool commandRuns = MainDlg && MainDlg->EngineCommState() != -1 && !HostIdle();
    uikit::EnableControl(control, HostIdle(),
                         commandRuns ? uikit::GreyedFor::Command : uikit::GreyedFor::State);
}

// Goes through EnableList alone, so the controls of disabled items stay grey however idle the host
// is.
void clCamPageBase::ApplyBusyState() {
    for (int32_t id : EnableList) EnableForIdleHost(Control(id));
}

// Check boxes and push buttons are both caught by the first cast. A missing control or one of
// another kind fails all the casts and is passed over.
void clCamPageBase::SetControlText(int32_t id, const QString& text) {
    QWidget* control = Control(id);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        uikit::ShowCaption(button, text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        uikit::ShowCaption(label, text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        uikit::ShowText(edit, text);
}

// The accessible names have to be set before the loop over the up-downs, because the arrows take
// their names from them.
void clCamPageBase::ApplyCaptions(std::span<const clCaption> captions, std::span<const clCaption> names) {
    for (const clCaption& caption : captions) SetControlText(caption.Id, AppText(caption.Text));
    // Each id in names must exist on the page, unlike those in captions. simplified() turns runs
    // of blanks into one, so padding in a text is not part of the spoken name.
    for (const clCaption& name : names) Control(name.Id)->setAccessibleName(AppText(name.Text).simplified());
    // The arrows show no text: they speak of the value they step, and of
    // nothing while the value has no name.
    for (uikit::UpDown* upDown : findChildren<uikit::UpDown*>()) {
        const QString value = uikit::NameWithin(upDown->Buddy());
        if (!value.isEmpty()) upDown->NameArrows(ArrowName(kTextArrowUp, value), ArrowName(kTextArrowDown, value));
    }
}

// Joins the three parts of a number row: steps of the up-down go to OnDeltaPosValue, the edit is
// watched through the event filter, and the button sends the value.
void clCamPageBase::WireSpinRow(int32_t editId, int32_t upDownId, int32_t sendId) {
    if (auto* upDown = uikit::FindControl<uikit::UpDown>(this, upDownId))
        upDown->DeltaPos = [this, upDownId](int32_t pos, int32_t delta) {
            return OnDeltaPosValue(upDownId, pos, delta) != 0;
        };
    if (QWidget* edit = Control(editId)) {
        // The same event filter also serves the tool tips, so the set marks the edits whose loss
        // of focus matters.
        killFocusIds_.insert(editId);
        edit->installEventFilter(this);
    }
    WireButton(sendId, [this](int32_t id) { OnSendSpinValue(id); });
}

void clCamPageBase::WireList(int32_t comboId) {
    // activated: the operator's choice only; a selection made by code sends nothing.
    if (auto* combo = uikit::FindControl<QComboBox>(this, comboId))
        connect(combo, &QComboBox::activated, this, [this, comboId] { OnSelChangeList(comboId); });
}

void clCamPageBase::WireSwitch(int32_t checkId) {
    // toggled: a click, Space and a screen reader's Toggle alike; the page's
    // own ticks are quiet.
    if (auto* check = uikit::FindControl<QAbstractButton>(this, checkId))
        connect(check, &QAbstractButton::toggled, this, [this, checkId] { OnClickSwitch(checkId); });
}

// The handler is given the id, so one method can serve several buttons. Each call adds another
// connection; wiring a button twice would run its handler twice per click. The connection ends
// with the page.
void clCamPageBase::WireButton(int32_t buttonId, std::function<void(int32_t)> handler) {
    if (auto* button = uikit::FindControl<QAbstractButton>(this, buttonId))
        connect(button, &QAbstractButton::clicked, this,
                [buttonId, handler = std::move(handler)] { handler(buttonId); });
}

// Works once per page, so it must come after the controls are created: children added later get no
// filter here.
void clCamPageBase::EnableToolTips() {
    if (toolTipsOn_) return;
    toolTipsOn_ = true;
    for (QWidget* control : findChildren<QWidget*>()) {
        bool numeric = false;
        // A control carries its id as a decimal object name. Helper widgets that Qt creates inside
        // others have no such name and are left out.
        control->objectName().toInt(&numeric);
        // An edit from WireSpinRow may have this filter already. Qt then only moves it to the
        // front, so an event is not seen twice.
        if (numeric) control->installEventFilter(this);
    }
}
