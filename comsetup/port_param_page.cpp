/*
 * Lays out five labelled combo boxes and carries a COMportPara record into and out of them. Bits
 * per second and data bits travel as the number in the item's text, the other three as item
 * positions, so reordering those items changes what the record's codes mean. Refilling a list
 * drops its choice, which is why OnInitDialog has to run before SetParam. Changes of choice reach
 * the owner through ParamChanged.
 */
#include "port_param_page.h"

#include <QComboBox>
#include <QLabel>

#include "platform/numbers.h"
#include "text_table.h"
#include "uikit/accessible_name.h"
#include "uikit/combo_select.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"

namespace parvex {

namespace {

// The order also fixes the control ids and captions, which are computed as a base plus the row.
enum Row { kBaudRow, kDataBitsRow, kParityRow, kStopBitsRow, kFlowRow };

const QStringList kBaudItems = {"110",   "300",   "600",   "1200",   "2400",   "4800",   "9600",
                                "14400", "19200", "38400", "57600", "115200", "128000", "256000"};
const QStringList kDataBitsItems = {"7", "8"};
// The record stores the position here: 0 for "1", 1 for "1.5", 2 for "2".
const QStringList kStopBitsItems = {"1", "1.5", "2"};

// An index outside the list leaves it without a selection.
void SelectByIndex(QComboBox* list, int32_t index) {
    // Parity has three items, so code 2 picks the last one, while code 3 becomes -1 and keeps
    // IsParamSelected false.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

int32_t NumberAtStart(const QComboBox* list) {
    return platform::ParseLong(list->currentText().toStdU16String(), 10);
}

void Refill(QComboBox* list, const QStringList& items) {
    list->clear();
    list->addItems(items);
    // An empty combo box selects its first item when items are added; without this reset an unset
    // parameter would look chosen.
    list->setCurrentIndex(-1);
}

}  // namespace

CCamPortParamPage::CCamPortParamPage(QWidget* parent) : QWidget(parent) {
    const uikit::DialogUnits units(font());
    resize(units.X(142), units.Y(106));
    for (int row = 0; row < kRows; ++row) {
        // Rows are 19 units apart: the last one starts at 6 + 4 * 19 = 82 and its list ends at 96,
        // within the page height of 106.
        const int top = 6 + row * 19;
        labels_[row] = new QLabel(this);
        uikit::SetControlId(labels_[row], kFirstLabelId + row);
        labels_[row]->setGeometry(units.Rect(6, top + 2, 58, 10));
        lists_[row] = new QComboBox(this);
        uikit::SetControlId(lists_[row], kFirstListId + row);
        lists_[row]->setGeometry(units.Rect(66, top, 70, 14));
        uikit::LabelFor(labels_[row], lists_[row]);
        connect(lists_[row], &QComboBox::currentIndexChanged, this, [this] {
            // The Refill calls below already emit this signal while ParamChanged is unset, and
            // calling an empty std::function throws.
            if (ParamChanged) ParamChanged();
        });
    }
    Refill(lists_[kBaudRow], kBaudItems);
    Refill(lists_[kDataBitsRow], kDataBitsItems);
    Refill(lists_[kStopBitsRow], kStopBitsItems);
    setAutoFillBackground(true);  // covers the frame it is placed on
    setEnabled(false);
}

void CCamPortParamPage::OnInitDialog() { ShowItems(); }

void CCamPortParamPage::ShowItems() {
    SetCaptions();
    for (int row = 0; row < kRows; ++row) {
        labels_[row]->setVisible(ShowItem[row] != 0);
        lists_[row]->setVisible(ShowItem[row] != 0);
    }
}

void CCamPortParamPage::SetCaptions() {
    for (int row = 0; row < kRows; ++row) labels_[row]->setText(Text(kTextBitsPerSecond + row));
    // These two lists hold words from the text table, so they are filled along with the captions
    // and not in the constructor.
    Refill(lists_[kParityRow], {Text(kTextNone), Text(kTextOdd), Text(kTextEven)});
    Refill(lists_[kFlowRow], {Text(kTextNone), Text(kTextXonXoff), Text(kTextHardware)});
}

void CCamPortParamPage::SetParam(const COMportPara* para) {
    if (para == nullptr) return;
    uikit::SelectByNumberPrefix(lists_[kBaudRow], para->BitsPerSecond);
    uikit::SelectByNumberPrefix(lists_[kDataBitsRow], para->DataBits);
    SelectByIndex(lists_[kParityRow], para->Parity);
    SelectByIndex(lists_[kStopBitsRow], para->StopBits);
    SelectByIndex(lists_[kFlowRow], para->FlowControl);
}

void CCamPortParamPage::GetParam(COMportPara* para) const {
    if (para == nullptr) return;
    // A list without a choice would put -1 in its code field; the dialog enables OK only while
    // IsParamSelected holds.
    para->BitsPerSecond = NumberAtStart(lists_[kBaudRow]);
    para->DataBits = NumberAtStart(lists_[kDataBitsRow]);
    para->Parity = lists_[kParityRow]->currentIndex();
    para->StopBits = lists_[kStopBitsRow]->currentIndex();
    para->FlowControl = lists_[kFlowRow]->currentIndex();
}

bool CCamPortParamPage::IsParamSelected() const {
    for (const QComboBox* list : lists_) {
        if (list->currentIndex() < 0) return false;
    }
    return true;
}

}  // namespace parvex
