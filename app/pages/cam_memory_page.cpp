/*
 * Lays out four memory buttons and ties each to the camera section that fits the current
 * MemoryKind. The constructor creates and wires the controls, InitPage greys them, and ApplyCamera
 * binds them to the loaded camera's items. Dump sends its command at once; the other three go
 * through a question first. Whether a button can be pressed is then decided by the base class from
 * the item and the state of the host.
 */
#include "app/pages/cam_memory_page.h"

#include <QWidget>

#include "app/pages/page_layout.h"

namespace {

constexpr int32_t kIdDump = 1073;
constexpr int32_t kIdLoad = 1070;
constexpr int32_t kIdSave = 1071;
constexpr int32_t kIdFactory = 1072;
// The buttons of the rows of MemoryCommandTable.
constexpr int32_t kRowButtons[4] = {kIdDump, kIdLoad, kIdSave, kIdFactory};

// These three serve both as button captions and in the question, so the question names the button
// that was pressed.
constexpr int kTextLoad = 22;
constexpr int kTextSave = 23;
constexpr int kTextFactoryDefault = 24;
constexpr int kTextMayIExecute = 37;

constexpr clCaption kCaptions[] = {
    {1902, 134},
    {kIdDump, 122},
    {kIdLoad, kTextLoad},
    {kIdSave, kTextSave},
    {kIdFactory, kTextFactoryDefault},
};

}  // namespace

CCamPage_CamMemory::CCamPage_CamMemory(QWidget* parent) : clCamPageBase(parent) {
    PageLayout layout(this);
    setMinimumSize(layout.Units().X(374), layout.Units().Y(30));
    layout.Group(1902, 0, 0, 374, 29);
    layout.Button(kIdDump, 7, 10, 70);
    layout.Button(kIdLoad, 146, 10, 70);
    layout.Button(kIdSave, 220, 10, 70);
    layout.Button(kIdFactory, 294, 10, 74);
    WireButton(kIdDump, [this](int32_t id) { OnSendCommand(id); });
    WireButton(kIdLoad, [this](int32_t id) { OnMemoryLoad(id); });
    WireButton(kIdSave, [this](int32_t id) { OnMemorySave(id); });
    WireButton(kIdFactory, [this](int32_t id) { OnMemoryInitialize(id); });
}

void CCamPage_CamMemory::InitPage() {
    // No binding until the first camera file: the buttons can't be used.
    for (int32_t id : kRowButtons) Control(id)->setEnabled(false);
    Control(kIdDump)->hide();
    SetCaptions();
}

void CCamPage_CamMemory::SetCaptions() {
    ApplyCaptions(kCaptions);
}

// AddBinding appends, so the old bindings must go first. The order of kRowButtons has to match the
// rows of MemoryCommandTable.
void CCamPage_CamMemory::ApplyCamera() {
    ClearBindings();
    for (int row = 0; row < 4; ++row)
        AddBinding(MemoryCommandTable[row][MemoryKind], {kRowButtons[row]});
    ResolveBindings(true);
    // Memory dump is offered only when the camera definition enables it.
    const clCamItem* dump = Bindings.front()->Item;
    // The first binding is row 0, the dump button. Its Item is set by ResolveBindings, so this
    // can't be moved above that call.
    Control(kIdDump)->setVisible(dump && dump->Enable != 0);
    // Resolving only greys the buttons of disabled items; the enabled ones get their state here.
    UpdateControlState(0, 0);
}

int32_t CCamPage_CamMemory::UpdateControlState(intptr_t, intptr_t) {
    ApplyBusyState();
    return 0;
}

void CCamPage_CamMemory::OnMemoryLoad(int32_t id) {
    ConfirmAndSend(id, kTextMayIExecute, kTextLoad, uikit::MsgButtons::YesNo);
}

void CCamPage_CamMemory::OnMemorySave(int32_t id) {
    ConfirmAndSend(id, kTextMayIExecute, kTextSave, uikit::MsgButtons::YesNo);
}

void CCamPage_CamMemory::OnMemoryInitialize(int32_t id) {
    ConfirmAndSend(id, kTextMayIExecute, kTextFactoryDefault, uikit::MsgButtons::YesNo);
}
