#include "app/controls/wait_msg_dlg.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPushButton>

#include "uikit/accessible_text.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"

namespace {

constexpr int kTextId = 1090;

// An alert: a screen reader speaks its caption and message as it shows,
// though it never becomes the active window.
class WaitMessageAccessible : public QAccessibleWidget {
public:
    explicit WaitMessageAccessible(CWaitMsgDlg* dialog) : QAccessibleWidget(dialog, QAccessible::AlertMessage) {}
};

}  // namespace

CWaitMsgDlg::CWaitMsgDlg(QWidget* anchor)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint),
      Anchor(anchor) {
    uikit::InstallAccessibleFactory<CWaitMsgDlg, WaitMessageAccessible>();
    const uikit::DialogUnits du(font());
    setFixedSize(du.X(252), du.Y(69));
    setWindowTitle(QStringLiteral("executing"));

    // The buttons of the dialog's frame exist but are never offered.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    uikit::SetControlId(ok, 1);
    ok->hide();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    uikit::SetControlId(cancel, 2);
    cancel->setEnabled(false);
    cancel->hide();

    text_ = new QLabel(QStringLiteral("Processing..."), this);
    uikit::SetControlId(text_, kTextId);
    text_->setGeometry(du.Rect(7, 7, 238, 55));
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setWordWrap(true);
    UpdateData();
}

void CWaitMsgDlg::UpdateData() { text_->setText(Message); }

void CWaitMsgDlg::ShowMessage(const std::u16string& text, const std::u16string& caption) {
    Message = QString::fromStdU16String(text);
    UpdateData();
    setWindowTitle(QString::fromStdU16String(caption));
    show();
    if (Anchor) {
        QRect frame = frameGeometry();
        frame.moveCenter(Anchor->frameGeometry().center());
        move(frame.topLeft());
    }
    // The caller goes on with long work on this thread: paint now.
    repaint();
}

void CWaitMsgDlg::HideMessage() {
    hide();
    if (Anchor) Anchor->update();
}
