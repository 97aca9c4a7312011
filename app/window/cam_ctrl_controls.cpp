// The window's controls and menu, laid out in dialog units as the window's
// template has them; resizing the window only adds empty space.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QVBoxLayout>
#include <utility>

#include "app/controls/app_text.h"
#include "app/controls/image_strip.h"
#include "app/lumora02_app.h"
#include "app/window/cam_ctrl_dlg.h"
#include "platform/ini.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"
#include "uikit/read_only_field.h"

namespace {

// Client area in dialog units, which the tables below must stay within: the cancel-receive button,
// for example, ends at 363 + 22 = 385 across and 282 + 15 = 297 down.
constexpr int kClientWidth = 389;
constexpr int kClientHeight = 300;

// One row serves two passes: CreateControls uses the id, kind and rectangle, InitControls the
// image and tooltip.
struct ToolButton {
    int id;
    int image;
    int tooltip;  // text number
    int32_t kind;
    QRect rect;   // dialog units
};

// Except for exit, a button that shares its command with a menu item also shares its text number
// with LocalizeMenu, so a change of number belongs in both places.
constexpr ToolButton kToolButtons[] = {
    {CCamCtrlDlg::kIdSelectCamera, 20, 7, CImageButton::kPush, {4, 3, 22, 20}},
    {CCamCtrlDlg::kIdTextSave, 19, 9, CImageButton::kPush, {28, 3, 22, 20}},
    {CCamCtrlDlg::kIdTextLoad, 16, 106, CImageButton::kPush, {52, 3, 22, 20}},
    {CCamCtrlDlg::kIdConnect, 21, 4, CImageButton::kToggle, {76, 3, 22, 20}},
    {CCamCtrlDlg::kIdDisconnect, 22, 5, CImageButton::kToggle, {100, 3, 22, 20}},
    {CCamCtrlDlg::kIdCommSettings, 23, 6, CImageButton::kPush, {124, 3, 22, 20}},
    {CCamCtrlDlg::kIdAbout, 12, 8, CImageButton::kPush, {148, 3, 22, 20}},
    {CCamCtrlDlg::kIdCancelReceive, 8, 132, CImageButton::kPush, {363, 282, 22, 15}},
    {CCamCtrlDlg::kIdExit, 17, 130, CImageButton::kPush, {363, 3, 22, 20}},
};

struct Field {
    int id;
    QRect rect;
};

// The status fields that no label stands for, and the texts that name them
// for screen readers.
constexpr std::pair<int, int> kFieldNames[] = {
    {CCamCtrlDlg::kIdPortName, 136}, {CCamCtrlDlg::kIdBaud, 137},
    {CCamCtrlDlg::kIdHint, 138},     {CCamCtrlDlg::kIdStatus, 139},
};

// These become CColorEdit controls, the ones in the next table plain read-only fields; code that
// fetches a field by id has to ask for a type that fits its table.
constexpr Field kColorEdits[] = {
    {CCamCtrlDlg::kIdPortName, {4, 26, 200, 12}}, {CCamCtrlDlg::kIdBaud, {208, 26, 70, 12}},
    {CCamCtrlDlg::kIdModel, {202, 6, 90, 12}},    {CCamCtrlDlg::kIdVersion, {316, 6, 44, 12}},
    {CCamCtrlDlg::kIdSerial, {316, 26, 44, 12}},  {CCamCtrlDlg::kIdHint, {4, 268, 381, 12}},
};

constexpr Field kPlainEdits[] = {
    {CCamCtrlDlg::kIdStatus, {4, 284, 70, 12}},
    {CCamCtrlDlg::kIdElapsed, {318, 284, 40, 12}},
};

// The tables hold x, y, width and height in dialog units; pixels depend on the window's font and
// are known only at run time.
QRect Pixels(const uikit::DialogUnits& du, const QRect& r) { return du.Rect(r.x(), r.y(), r.width(), r.height()); }

}  // namespace

// First of two set-up steps: it creates and places the controls and the menu with hardly any text
// or images. InitControls completes them and finds them again by the ids given here.
void CCamCtrlDlg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    client_ = new QWidget(this);
    // The alignment pins the fixed-size client area to the top left corner; without it the layout
    // would centre it in a larger window.
    layout->addWidget(client_, 0, Qt::AlignLeft | Qt::AlignTop);
    const uikit::DialogUnits du(font());
    client_->setFixedSize(du.X(kClientWidth), du.Y(kClientHeight));

    for (const ToolButton& b : kToolButtons) {
        auto* button = uikit::Place(new CImageButton(client_, b.kind), b.id, Pixels(du, b.rect));
        // In a QDialog an auto-default button can take the Enter key, so Enter pressed in a field
        // could run a toolbar command.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id = b.id] { OnCommand(id); });
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), client_);
    uikit::SetControlId(cancel, kIdCancel);
    cancel->setAutoDefault(false);

    for (const Field& f : kColorEdits) uikit::Place(new CColorEdit(client_), f.id, Pixels(du, f.rect));
    for (const Field& f : kPlainEdits) uikit::Place(new uikit::ReadOnlyField(client_), f.id, Pixels(du, f.rect));
    const struct {
        int id;  // 0: no id of its own
        const char* caption;
        QRect rect;
        int field;  // the field it stands for
    } labels[] = {
        {0, "Model", {172, 8, 28, 10}, kIdModel},
        {0, "Ver.", {292, 8, 21, 10}, kIdVersion},
        {kIdSerialLabel, "Serial No.", {276, 28, 40, 10}, kIdSerial},
        {kIdElapsedLabel, "", {240, 285, 76, 10}, kIdElapsed},
    };
    // Comes after the fields, since each label looks up the field it stands for.
    for (const auto& l : labels) {
        auto* label = uikit::Place(new QLabel(QString::fromLatin1(l.caption), client_), l.id, Pixels(du, l.rect));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        uikit::LabelFor(label, Control<QWidget>(l.field));
    }
    // The frames that mark where the tab control and the memory page go.
    const Field frames[] = {{kIdTabFrame, {3, 41, 383, 193}}, {kIdMemoryFrame, {3, 236, 383, 30}}};
    // The frames stay hidden and serve only as stored rectangles: InitControls copies their
    // geometry to the tab control and the memory page.
    for (const Field& f : frames) {
        uikit::Place(new QWidget(client_), f.id, Pixels(du, f.rect))->hide();
    }
    CreateMenu();
    // Done last, when the layout holds both the client area and the menu bar, so that the size
    // hint covers them.
    resize(sizeHint());
}

// Popups and items start without text, which LocalizeMenu sets later through popups_ and the ids.
// The rows stand in display order within each popup, and a separator gets no id because nothing
// looks it up.
void CCamCtrlDlg::CreateMenu() {
    const struct {
        int popup;  // position
        int id;     // 0: separator
    } items[] = {
        {0, kMenuSelectCamera}, {0, kMenuTextSave}, {0, kMenuTextLoad}, {0, 0}, {0, kMenuExit},
        {1, kMenuConnect}, {1, kMenuDisconnect}, {1, 0}, {1, kMenuCommSettings},
        {2, kMenuAbout},
    };
    for (int p = 0; p < 3; ++p) popups_[p] = menuBar_->addMenu(QString());
    for (const auto& item : items) {
        QMenu* popup = popups_[item.popup];
        if (item.id == 0) {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(QString());
        uikit::SetControlId(action, item.id);
        // Menu items end in the same OnCommand as the tool buttons, so both share its dispatch and
        // its guard.
        connect(action, &QAction::triggered, this, [this, id = item.id] { OnCommand(id); });
    }
    // The accelerator: a command that no menu item carries.
    auto* extra = new QShortcut(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_F), this);
    uikit::SetControlId(extra, kCommandExtra);
    connect(extra, &QShortcut::activated, this, [this] { OnExtraCommand(); });
}

// A tool button and its menu item have different ids but share a case. Exit is the exception: the
// button goes to OnOK, the menu item to OnExit. An id without a case does nothing.
void CCamCtrlDlg::OnCommand(int id) {
    // A screen reader's action reaches the window behind the dialog that a
    // command shows: no other command runs before that one has returned.
    if (commandRuns_) return;
    // Resets the flag on every way out, an exception included. If OnAbout shows a modal dialog,
    // its event loop runs inside this call, and a Connect triggered meanwhile returns at the check
    // above.
    const QScopedValueRollback<bool> running(commandRuns_, true);
    switch (id) {
        case kIdSelectCamera: case kMenuSelectCamera: OnSelectCamera(); break;
        case kIdTextSave: case kMenuTextSave: OnTextSave(); break;
        case kIdTextLoad: case kMenuTextLoad: OnTextLoad(); break;
        case kIdConnect: case kMenuConnect: OnConnect(); break;
        case kIdDisconnect: case kMenuDisconnect: OnDisconnect(); break;
        case kIdCommSettings: case kMenuCommSettings: OnCommSettings(); break;
        case kIdAbout: case kMenuAbout: OnAbout(); break;
        case kIdCancelReceive: OnCancelReceive(); break;
        case kIdExit: OnOK(); break;
        case kMenuExit: OnExit(); break;
    }
}

QAction* CCamCtrlDlg::MenuAction(int id) const { return uikit::FindControl<QAction>(this, id); }

// Needs the menu from CreateMenu, as it fetches each action by id and uses it at once. A new menu
// item needs a row here as well, or it stays blank.
void CCamCtrlDlg::LocalizeMenu() {
    const int popupTexts[3] = {0, 1, 2};
    for (int p = 0; p < 3; ++p) popups_.at(p)->setTitle(AppText(popupTexts[p]));
    const std::pair<int, int> items[] = {
        {kMenuSelectCamera, 7}, {kMenuTextSave, 9},   {kMenuTextLoad, 106},     {kMenuExit, 3},
        {kMenuConnect, 4},      {kMenuDisconnect, 5}, {kMenuCommSettings, 6}, {kMenuAbout, 8},
    };
    for (const auto& [id, text] : items) MenuAction(id)->setText(AppText(text));
    uikit::ShowCaption(Control<QLabel>(kIdElapsedLabel), AppText(131));
}

// Second set-up step, run after CreateControls and once App has its image list, settings path and
// camera. The order matters: the tab control and memory page come before the camera's pages, and
// the last configuration is loaded when all of them are in place.
void CCamCtrlDlg::InitControls() {
    consoleRows_ = static_cast<int32_t>(platform::IniReadInt(App->IniPath, "App", "Console Rows", 1000));
    for (const ToolButton& b : kToolButtons) {
        auto* button = Control<CImageButton>(b.id);
        button->ImageList = App->ImageList;
        button->ImageIndex = b.image;
        button->setToolTip(AppText(b.tooltip));
        // The button shows an image only: its tooltip's words name it.
        button->setAccessibleName(AppText(b.tooltip));
    }
    for (const auto& [id, text] : kFieldNames) Control<QWidget>(id)->setAccessibleName(AppText(text));
    Control<QWidget>(kIdSerialLabel)->hide();
    Control<QWidget>(kIdSerial)->hide();

    TabCtrl = new CMFCTabCtrlEx(client_);
    uikit::SetControlId(TabCtrl, kIdTabCtrl);
    TabCtrl->setTabPosition(QTabWidget::South);
    TabCtrl->setMovable(false);
    TabCtrl->setTabsClosable(false);
    TabCtrl->setAccessibleName(AppText(142));
    // The hidden frame has already been placed in pixels within the same parent, so its geometry
    // fits without conversion.
    TabCtrl->setGeometry(Control<QWidget>(kIdTabFrame)->geometry());
    connect(TabCtrl, &QTabWidget::currentChanged, this, [this] { OnActiveTabChanged(); });
    TabCtrl->PageComing = [this] { UpdateControls(0, 0); };
    // The application object can outlive this window, so the connection is tied to focusWatch_ and
    // ends when that is destroyed. With the window itself as context it would last until the
    // QObject base goes, and focus changes while the child widgets are deleted would still call in
    // here.
    connect(qApp, &QApplication::focusChanged, &focusWatch_, [this](QWidget* old, QWidget* now) {
        // Remembers where the focus was just before it moved to the cancel-receive button. Focus
        // that came from nowhere or from another window leaves null; moves between other controls
        // leave the stored widget alone.
        if (now == Control<QWidget>(kIdCancelReceive)) beforeCancel_ = old && isAncestorOf(old) ? old : nullptr;
    });

    // Set before CreatePage, so the page can already reach this window while it is being built.
    MemoryPage.MainDlg = this;
    MemoryPage.CreatePage(client_);
    MemoryPage.show();
    MemoryPage.setGeometry(Control<QWidget>(kIdMemoryFrame)->geometry());
    MemoryPage.setEnabled(true);

    LocalizeMenu();
    // Without a current camera no camera pages are created here. The tab signal is already
    // connected, so a first page that becomes current during this call reaches OnActiveTabChanged.
    if (App->CurrentCamera) App->CurrentCamera->CreatePages();
    TabCtrl->setCurrentIndex(0);
    // Called explicitly because setCurrentIndex emits no signal when page 0 is already current.
    TabCtrl->ActivatePage();
    Control<QLineEdit>(kIdHint)->setText(AppText(127));
    // setText leaves the cursor at the end, which would scroll a long hint to its tail; position 0
    // shows its beginning.
    Control<QLineEdit>(kIdHint)->setCursorPosition(0);
    LoadLastConfig();
}
