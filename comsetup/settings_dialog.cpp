/*
 * Builds the dialog, fills it from the shared port lists and the preset members, and enables OK
 * only when a row and all five parameters are chosen. The constructor creates and connects the
 * controls; OnInitDialog then adds captions, rows and the first selection, so the members it reads
 * must be set before it. Later changes of the current cell or of a parameter lead to
 * UpdateControls, which takes SelectIndex from the table again. OnOK stores the choices in
 * SelectedPort and Para, while a cancel leaves both as they were.
 */
#include "settings_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include "platform/numbers.h"
#include "port_list.h"
#include "port_param_page.h"
#include "port_row_colors.h"
#include "text_table.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"

namespace parvex {

namespace {

enum ControlId {
    kIdOk = 1,
    kIdCancel = 2,
    kIdPortHeading = 1000,
    kIdParamHeading = 1001,
    kIdNotCompleted = 1002,
    kIdPageFrame = 28003,
    kIdPortList = 28004,
};

QFrame* EtchedLine(QWidget* parent, const QRect& rect) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(rect);
    return line;
}

template <class T>
T* Control(QWidget* parent, int id, const QRect& rect) {
    // The parent deletes the control, so the raw pointers kept by the dialog need no cleanup.
    auto* control = new T(parent);
    uikit::SetControlId(control, id);
    control->setGeometry(rect);
    return control;
}

}  // namespace

CCamSettingDlg::CCamSettingDlg() {
    // Positions are in dialog units, converted with the dialog's font, so the layout grows with
    // the text.
    const uikit::DialogUnits units(font());
    setFixedSize(units.X(399), units.Y(244));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    EtchedLine(this, units.Rect(7, 4, 385, 2));
    portHeading_ = Control<QLabel>(this, kIdPortHeading, units.Rect(7, 8, 118, 20));
    portHeading_->setWordWrap(true);
    PortList = Control<QTableWidget>(this, kIdPortList, units.Rect(130, 8, 262, 104));
    uikit::LabelFor(portHeading_, PortList);
    notCompletedHint_ = Control<QLabel>(this, kIdNotCompleted, units.Rect(130, 114, 262, 10));
    EtchedLine(this, units.Rect(7, 128, 385, 2));
    paramHeading_ = Control<QLabel>(this, kIdParamHeading, units.Rect(7, 132, 118, 20));
    paramHeading_->setWordWrap(true);
    // This frame marks the place of the parameter page: InitControls gives the page the same
    // geometry and raises it on top.
    auto* frame = Control<QFrame>(this, kIdPageFrame, units.Rect(130, 132, 142, 106));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    pageFrame_ = frame;
    okButton_ = Control<QPushButton>(this, kIdOk, units.Rect(288, 223, 50, 14));
    okButton_->setText(QStringLiteral("OK"));
    okButton_->setDefault(true);
    cancelButton_ = Control<QPushButton>(this, kIdCancel, units.Rect(342, 223, 50, 14));

    PortList->setSelectionBehavior(QAbstractItemView::SelectRows);
    PortList->setSelectionMode(QAbstractItemView::SingleSelection);
    PortList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PortList->setShowGrid(true);
    PortList->verticalHeader()->hide();
    PortList->horizontalHeader()->setHighlightSections(false);
    // A view does not take ownership of its delegate; making the table its parent gets it deleted.
    PortList->setItemDelegate(new PortRowDelegate(PortList));

    ParamPage = new CCamPortParamPage(this);

    connect(PortList, &QTableWidget::currentCellChanged, this, [this] { UpdateControls(); });
    connect(okButton_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
}

void CCamSettingDlg::OnInitDialog() {
    InitControls();
    UpdateControls();
}

void CCamSettingDlg::InitControls() {
    // Must be set before the page's OnInitDialog, which hides the rows whose ShowItem is 0, the
    // default. ParamChanged is still unset at that point, so refilling the lists causes no updates
    // here.
    ParamPage->ShowItem.fill(1);
    ParamPage->EnableItem.fill(1);
    ParamPage->OnInitDialog();
    ParamPage->setGeometry(pageFrame_->geometry());
    ParamPage->setEnabled(true);
    ParamPage->raise();
    ParamPage->show();
    // A new choice of a parameter updates OK at once.
    ParamPage->ParamChanged = [this] { UpdateControls(); };

    SetCaptions();
    // Painting is held back while the rows are replaced, then requested once at the end.
    PortList->setUpdatesEnabled(false);
    PortList->clearContents();
    SetColumns();
    FillPortList();
    Preselect();
    PortList->setUpdatesEnabled(true);
    PortList->viewport()->update();
    ParamPage->SetParam(&Para);
    // Needed even though the signals lead here too: with no row current before or after Preselect,
    // the table emits nothing.
    UpdateControls();
}

void CCamSettingDlg::SetCaptions() {
    setWindowTitle(Text(kTextDialogTitle));
    portHeading_->setText(Text(kTextStep1));
    // A table takes no name from its label: the heading names it by hand.
    PortList->setAccessibleName(Text(kTextStep1));
    uikit::NameScrollBars(PortList);
    notCompletedHint_->setText(Text(kTextNotCompleted));
    paramHeading_->setText(Text(kTextStep2));
    cancelButton_->setText(Text(kTextCancel));
}

void CCamSettingDlg::SetColumns() {
    PortList->setColumnCount(3);
    PortList->setHorizontalHeaderLabels(
        {QStringLiteral("No."), QStringLiteral("Port name"), QStringLiteral("Description")});
    // setHorizontalHeaderLabels has just created the header items; before that
    // horizontalHeaderItem returns null.
    for (int column = 0; column < 3; ++column) {
        PortList->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    const int clientWidth = PortList->contentsRect().width();
    const int numberWidth = clientWidth / 8;
    const int nameWidth = (clientWidth / 8) * 2;
    // Room for the vertical scroll bar is set aside in advance, so its appearance does not force a
    // horizontal one. With a table 402 wide, a frame of 1 and a bar of 16, the columns get 50, 100
    // and 402 - 2 - 50 - 100 - 16 = 234.
    const int scrollBarWidth = PortList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, PortList);
    PortList->setColumnWidth(0, numberWidth);
    PortList->setColumnWidth(1, nameWidth);
    PortList->setColumnWidth(2, PortList->width() - 2 * PortList->frameWidth() - numberWidth -
                                    nameWidth - scrollBarWidth);
}

void CCamSettingDlg::FillPortList() {
    const PortLists& ports = Ports();
    const int count = ports.Count();
    auto setRow = [this](int row, const QString& number, const QString& name, const QString& description) {
        PortList->setItem(row, 0, new QTableWidgetItem(number));
        PortList->setItem(row, kPortNameColumn, new QTableWidgetItem(name));
        PortList->setItem(row, 2, new QTableWidgetItem(description));
    };
    // Without ports the table still has one row, a disabled placeholder. That is why Preselect and
    // UpdateControls ask Ports().Count() and not the table whether there are ports.
    if (count == 0) {
        PortList->setRowCount(1);
        setRow(0, QStringLiteral("--"), QStringLiteral("---"), Text(kTextNoPort));
        PortList->setEnabled(false);
        return;
    }
    PortList->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        // Numbers start at 0 and have at least two digits: "00", "01", and "100" for row 100.
        setRow(row, QString::fromStdString(platform::StrPrintf("%02d", row)),
               QString::fromStdU16String(ports.PortNameListW[row]),
               QString::fromStdU16String(ports.DescriptionListW[row]));
    }
    // Any nonzero LockPort bars the operator from the list, yet Preselect can still choose a row.
    // If the current port is not listed, a locked dialog can therefore end only with cancel.
    PortList->setEnabled(LockPort == 0);
}

// The row whose port name equals the current port exactly (UTF-16 units,
// with case) is chosen; none otherwise.
void CCamSettingDlg::Preselect() {
    SelectIndex = -1;
    // Keeps the placeholder's "---" from being matched against CurrentPort.
    if (Ports().Count() > 0) {
        for (int row = 0; row < PortList->rowCount(); ++row) {
            if (PortList->item(row, kPortNameColumn)->text() == CurrentPort) {
                SelectIndex = row;
                break;
            }
        }
    }
    // Setting the current cell, even to none, also keeps the list from
    // choosing its first row by itself when it takes the focus.
    if (SelectIndex == -1) {
        PortList->setCurrentIndex(QModelIndex());
    } else {
        // Selects the whole row, given the selection behaviour set in the constructor, and runs
        // UpdateControls through the signal when the current cell changes.
        PortList->setCurrentCell(SelectIndex, 0);
    }
}

void CCamSettingDlg::UpdateControls() {
    SelectIndex = PortList->currentRow();
    if (SelectIndex == -1) {
        // With no ports there is nothing to pick, and the placeholder row carries its own message.
        notCompletedHint_->setVisible(Ports().Count() > 0);
        okButton_->setEnabled(false);
    } else {
        notCompletedHint_->setVisible(false);
        // A chosen row is not enough: a preset parity code outside the list, for example, keeps OK
        // disabled until the operator picks an item.
        okButton_->setEnabled(ParamPage->IsParamSelected());
    }
    for (int row = 0; row < CCamPortParamPage::kRows; ++row) {
        // Only bit 0 counts, so 1 and 3 enable the list while 0 and 2 disable it.
        ParamPage->List(row)->setEnabled((ParamPage->EnableItem[row] & 1) != 0);
    }
}

void CCamSettingDlg::OnOK() {
    // SelectIndex is current because UpdateControls follows each change of row. For an index of -1
    // item() returns null, and the name becomes empty.
    const QTableWidgetItem* chosen = PortList->item(SelectIndex, kPortNameColumn);
    SelectedPort = chosen == nullptr ? QString() : chosen->text();
    ParamPage->GetParam(&Para);
    done(kEndOk);
}

// QDialog sends the Escape key and the window's close button here as well, so they end with 2 and
// not with Qt's own Rejected, which is 0.
void CCamSettingDlg::reject() { done(kEndCancel); }

}  // namespace parvex
