#pragma once
// The base of every camera page. A page binds its controls to item sections
// of the Camera Setting File (one clCtrlBinding per section, the control ids
// in role order), configures them from the items after every load of a
// file, shows the items' current values, and turns operator input into
// commands through the shared handlers. The items belong to the camera
// model; a page only refers to them until the next load.
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/controls/tab_page.h"
#include "app/model/camera_model.h"
#include "app/pages/page_host.h"
#include "uikit/message_box.h"

struct clCtrlBinding {
    clCamItem* Item = nullptr;     // null until resolved, or when the look-up failed
    std::vector<int32_t> CtrlIds;  // the position of an id is its role
    std::string Name;              // section name in the Camera Setting File
};

// One binding of a page's table: the section and up to three control ids in
// role order (0 ends the list).
struct clBindingRow {
    const char* Section;
    int32_t Ids[3];
};

// A control's caption: text number of the program's table.
struct clCaption {
    int32_t Id;
    int Text;
};

// Roles of a binding's controls by item Type.
namespace role {
inline constexpr size_t kMain = 0;        // button, edit, combo box, check box
inline constexpr size_t kUpDown = 1;      // up-down (Types 2, 6, 7)
inline constexpr size_t kSecondList = 1;  // second combo box (Type 8)
inline constexpr size_t kSend = 2;        // Send button of a spin value
inline constexpr size_t kSlider =
    3;                              // slider (Type 2 with sliders, Type 7); second up-down (Type 6)
inline constexpr size_t kList = 4;  // combo box of a Type 7 item
}  // namespace role

// Page step of a slider over Min to Max: a hundredth of the span, at least 1
// (computed in 64 bits, so the full 32-bit range gives a sensible step).
int32_t SliderPageStep(int32_t min, int32_t max);

// Text 30 of the program's table filled with the bounds and the default.
QString RangeText(int32_t min, int32_t max, int32_t def);

class clCamPageBase : public TabPage {
    Q_OBJECT

public:
    explicit clCamPageBase(QWidget* parent = nullptr);

    // Resolve the page's controls against Camera (after every load).
    virtual void ApplyCamera() = 0;
    // One-time set-up once the page is created: bindings, captions.
    virtual void InitPage() = 0;
    // Enable or disable controls by the busy state and show current values.
    // The arguments are the main window's refresh parameters; no page reads
    // them. Returns 0.
    virtual int32_t UpdateControlState(intptr_t wParam, intptr_t lParam) = 0;

    // InitPage, then UpdateControlState (0, 0).
    bool OnInitDialog() override;
    // UpdateControlState (0, 0) when the tab control activates the page.
    bool OnSetActive() override;

    // Appends the id to the binding's roles and ties the control to it.
    void BindControl(int32_t id, clCtrlBinding* binding);
    // Deletes every binding; empties the bindings and EnableList.
    void ClearBindings();
    // Configures the binding's controls from its item: enabled state (or a
    // place in EnableList), ranges, positions, list texts, ticks, tooltips.
    // withSlider: a Type 2 item has a slider in role 3.
    void ApplyItemToControls(clCtrlBinding* binding, bool withSlider);
    // Shows every bound item's current value; sends nothing.
    void ShowCurrentValues();
    // The same for one binding.
    void ShowCurrentValue(const clCtrlBinding& binding);

    // The shared handlers; each receives the id of the control that fired.
    // A control without binding, a binding without item, and an item of
    // another Type than the handler serves are left alone.
    void OnSelChangeList(int32_t id);
    void OnSendEditValue(int32_t id);
    void OnSendSpinValue(int32_t id);
    // The up-down's step notice: stores the stepped value; 0 lets the step happen.
    int32_t OnDeltaPosValue(int32_t id, int32_t pos, int32_t delta);
    void OnKillFocusValue(int32_t id);
    void OnClickSwitch(int32_t id);
    // Sends the item's command alone; true when it was handed over.
    bool OnSendCommand(int32_t id);
    // The control's tooltip from ToolTipMap (at most 79 characters); false
    // when it has none.
    bool OnToolTipText(int32_t id, QString& text) const;

    clEachCamera* Camera = nullptr;  // not owned
    clPageHost* MainDlg = nullptr;   // not owned
    std::unordered_map<int32_t, QString> ToolTipMap;
    std::vector<std::unique_ptr<clCtrlBinding>> Bindings;  // in order of creation
    std::vector<int32_t> EnableList;

protected:
    // A binding of the section over the ids, appended to Bindings.
    clCtrlBinding* AddBinding(const char* section, std::initializer_list<int32_t> ids);
    void BindRows(std::span<const clBindingRow> rows);
    // Empties EnableList and ToolTipMap, looks every binding's section up and
    // configures the controls of those found.
    void ResolveBindings(bool withSlider);
    // True when the main window is idle: connected, no command, no replay.
    bool HostIdle() const;
    // Enables the control when the main window is idle; greyed while a
    // command runs, it keeps the focus it holds.
    void EnableForIdleHost(QWidget* control) const;
    // Enables the controls of EnableList when the main window is idle,
    // disables them otherwise.
    void ApplyBusyState();

    // Tooltips of the page's controls are served from ToolTipMap.
    void EnableToolTips();
    // Handlers of the kinds of row the panels have.
    void WireSpinRow(int32_t editId, int32_t upDownId, int32_t sendId);
    void WireList(int32_t comboId);
    void WireSwitch(int32_t checkId);
    void WireButton(int32_t buttonId, std::function<void(int32_t)> handler);

    // The text of a control (label, button, group box, edit), as the
    // platform's window text.
    void SetControlText(int32_t id, const QString& text);
    // The captions, then the names of values that no label stands for (a
    // text's words, blanks run together), then the names of the arrows.
    void ApplyCaptions(std::span<const clCaption> captions, std::span<const clCaption> names = {});
    QWidget* Control(int32_t id) const;
    // Asks the question; on the wanted answer shows the wait message and
    // sends the button's command, and takes the wait message down again
    // when the command was not handed over.
    void ConfirmAndSend(int32_t buttonId, int questionText, int captionText,
                        uikit::MsgButtons buttons);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    clCtrlBinding* BindingOf(int32_t id) const;
    // The bound item of the control when its Type is type.
    template <class Record>
    Record* ItemOf(int32_t id, int32_t type, clCtrlBinding** binding) const;
    template <class Widget>
    Widget* Role(const clCtrlBinding& binding, size_t role) const;
    void SetToolTip(const clCtrlBinding& binding, size_t role, const QString& text);
    // Formats and hands over the command with CR unless the window is busy.
    bool SendStep(const clCamItem& item, int32_t count, int32_t param);
    QWidget* BoxOwner();
    void InputError(const QString& text);

    std::unordered_map<int32_t, clCtrlBinding*> bindingById_;
    std::set<int32_t> killFocusIds_;
    bool toolTipsOn_ = false;
};

template <class Widget>
Widget* clCamPageBase::Role(const clCtrlBinding& binding, size_t role) const {
    if (role >= binding.CtrlIds.size()) return nullptr;
    return qobject_cast<Widget*>(Control(binding.CtrlIds[role]));
}
