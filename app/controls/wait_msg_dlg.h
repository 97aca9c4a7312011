#pragma once
// The modeless wait message: a topmost window with one line of text that
// the program shows while it executes something and hides afterwards. It
// offers no button; it goes away when the program hides it. It never takes
// the focus: screen readers are told of it as an alert when it shows.
#include <QDialog>
#include <QPointer>

#include "app/core/wait_message_view.h"

class QLabel;

class CWaitMsgDlg : public QDialog, public WaitMessageView {
    Q_OBJECT

public:
    // anchor: the window the message is centred on and repainted after it.
    explicit CWaitMsgDlg(QWidget* anchor = nullptr);

    void ShowMessage(const std::u16string& text, const std::u16string& caption) override;
    void HideMessage() override;

    // Moves Message into the text control.
    void UpdateData();

    QString Message;
    QPointer<QWidget> Anchor;

private:
    QLabel* text_;
};
