#include "app/pages/console_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/console/console_edit.h"
#include "app/pages/console_host.h"
#include "app/pages/page_layout.h"
#include "app/texts/text_table.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/text_table.h"

namespace {

constexpr int32_t kOutputId = 1014;
constexpr int32_t kInputId = 1015;
constexpr int32_t kSendId = 1016;
constexpr int32_t kClearId = 1017;
constexpr int32_t kAppendCrId = 1018;

constexpr clCaption kCaptions[] = {{kSendId, 12}, {kClearId, 123}, {kAppendCrId, 108}};

// What screen readers say of the output and the input, which have no
// caption of their own.
enum { kOutputName, kOutputDescription, kInputName };
const uikit::TextPair kAccessibleTexts[] = {
    {u"コンソール出力", u"Console output"},
    {u"送信したすべての行と受信したすべてのバイト", u"Every line sent and every byte received"},
    {u"送信するコマンド", u"Command to send"},
};

QString AccessibleText(int entry) { return uikit::TableText(kAccessibleTexts, entry, LanguageIndex); }

// The length limit counts UTF-16 units and cuts an insert wherever it
// lands, so half of a surrogate pair may be left anywhere in the line: it
// goes, and the caret stays among the characters left where it was.
void KeepWholePairs(QLineEdit* input) {
    const QString text = input->text();
    QString kept;
    kept.reserve(text.size());
    const qsizetype caret = input->cursorPosition();
    qsizetype keptCaret = caret;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        const bool whole = unit.isHighSurrogate()  ? i + 1 < text.size() && text[i + 1].isLowSurrogate()
                           : unit.isLowSurrogate() ? i > 0 && text[i - 1].isHighSurrogate()
                                                   : true;
        if (whole) {
            kept += unit;
        } else if (i < caret) {
            --keptCaret;
        }
    }
    if (kept.size() == text.size()) return;
    input->setText(kept);
    input->setCursorPosition(static_cast<int>(keptCaret));
}

}  // namespace

CCamPage_Console::CCamPage_Console(QWidget* parent) : clCamPageBase(parent) {
    PageLayout layout(this);
    const uikit::DialogUnits& du = layout.Units();
    setMinimumSize(du.X(382), du.Y(168));
    // Created in tab order.
    Output = uikit::Place(new CConsoleEdit(this), kOutputId, du.Rect(7, 7, 368, 134));
    input_ = layout.Edit(kInputId, 7, 148, 214);
    input_->setMaxLength(kMaxInputLength);
    connect(input_, &QLineEdit::textChanged, this, [this] { KeepWholePairs(input_); });
    QPushButton* send = layout.Button(kSendId, 226, 147, 44);
    QPushButton* clear = layout.Button(kClearId, 274, 147, 44);
    layout.Check(kAppendCrId, 324, 149, 54);

    // Enter in the input line sends it once; the main window's guard keeps
    // Enter from pressing any button.
    connect(input_, &QLineEdit::returnPressed, this, &CCamPage_Console::OnSend);
    connect(send, &QPushButton::clicked, this, &CCamPage_Console::OnSend);
    connect(clear, &QPushButton::clicked, this, &CCamPage_Console::OnClear);
}

clConsoleHost* CCamPage_Console::Host() const { return dynamic_cast<clConsoleHost*>(MainDlg); }

void CCamPage_Console::InitPage() {
    Output->SetFixedFont();
    const clConsoleHost* host = Host();
    Output->Configure(kWrapColumns, host ? host->ConsoleRows() : 1000);
    auto* appendCr = uikit::FindControl<QCheckBox>(this, kAppendCrId);
    appendCr->setChecked(true);
    appendCr->setEnabled(false);
    ApplyCaptions(kCaptions);
    Output->setAccessibleName(AccessibleText(kOutputName));
    Output->setAccessibleDescription(AccessibleText(kOutputDescription));
    input_->setAccessibleName(AccessibleText(kInputName));
    uikit::NameScrollBars(Output);
}

void CCamPage_Console::ApplyCamera() {
    EnableList.clear();
    UpdateControlState(0, 0);
}

int32_t CCamPage_Console::UpdateControlState(intptr_t, intptr_t) {
    EnableForIdleHost(input_);
    EnableForIdleHost(Control(kSendId));
    return 0;
}

void CCamPage_Console::OnSend() {
    const QString text = input_->text();
    if (!text.isEmpty()) {
        if (clConsoleHost* host = Host()) host->SendConsoleCommand(text.toStdU16String());
        return;
    }
    if (IsCreated()) FocusInput();
}

void CCamPage_Console::FocusInput() {
    // Hidden with its page, the input would take the keys meant for the page
    // in view; the focus then stays where the operator has it.
    if (!input_->isVisible()) return;
    input_->setFocus(Qt::TabFocusReason);
    input_->selectAll();
}

void CCamPage_Console::OnClear() { Output->Clear(); }
