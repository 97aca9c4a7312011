/*
 * Builds the console tab and passes typed lines to the window, with a small about dialog beside
 * it. The Send button and the Return key share OnSend. The control ids 1014 to 1018 given in the
 * constructor are how the other methods find the controls, so both sides have to agree.
 */
#include "app/window/pending_pages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/app_text.h"
#include "app/engine/command_engine.h"
#include "uikit/control_id.h"

int CConsoleEdit::AddText(const char16_t* text, size_t count) {
    // insertPlainText writes at the cursor and replaces a selection, so without this move new text
    // would land where the operator last clicked.
    moveCursor(QTextCursor::End);
    insertPlainText(QString::fromUtf16(text, static_cast<qsizetype>(count)));
    return 0;
}

int CConsoleEdit::Clear() {
    clear();
    return 0;
}

CCamPage_Console::CCamPage_Console() : Output(new CConsoleEdit(this)) {
    Output->setReadOnly(true);
    uikit::SetControlId(Output, 1014);
    auto* input = new QLineEdit(this);
    uikit::SetControlId(input, 1015);
    auto* send = new QPushButton(AppText(12), this);
    uikit::SetControlId(send, 1016);
    auto* clear = new QPushButton(AppText(123), this);
    uikit::SetControlId(clear, 1017);
    auto* appendCr = new QCheckBox(AppText(108), this);
    uikit::SetControlId(appendCr, 1018);
    appendCr->setChecked(true);
    appendCr->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(Output), static_cast<QWidget*>(input),
                       static_cast<QWidget*>(send), static_cast<QWidget*>(clear),
                       static_cast<QWidget*>(appendCr)})
        layout->addWidget(w);
    connect(send, &QPushButton::clicked, this, [this] { OnSend(); });
    connect(input, &QLineEdit::returnPressed, this, [this] { OnSend(); });
    connect(clear, &QPushButton::clicked, Output, [this] { Output->Clear(); });
}

void CCamPage_Console::ApplyCamera() { UpdateControlState(0, 0); }

int32_t CCamPage_Console::UpdateControlState(intptr_t, intptr_t) {
    // Without a MainDlg this is false, so input and Send stay disabled.
    const bool idle = MainDlg && !MainDlg->TextLoadActive() && MainDlg->CommState() == kStateIdle;
    for (int id : {1015, 1016}) uikit::FindControl<QWidget>(this, id)->setEnabled(idle);
    return 0;
}

// OnSend leaves the sent line in the input; selecting it whole lets the next typing replace it, or
// Return send it again.
void CCamPage_Console::FocusInput() {
    auto* input = uikit::FindControl<QLineEdit>(this, 1015);
    input->setFocus(Qt::OtherFocusReason);
    input->selectAll();
}

void CCamPage_Console::OnSend() {
    auto* input = uikit::FindControl<QLineEdit>(this, 1015);
    // An empty line sends nothing.
    if (!input->text().isEmpty() && MainDlg)
        static_cast<clConsoleHost*>(MainDlg)->SendConsoleCommand(input->text().toStdU16String());
}

CAboutDlg::CAboutDlg(std::vector<std::string>, std::string, QWidget* parent) : QDialog(parent) {
    setWindowTitle(AppText(74));
}
