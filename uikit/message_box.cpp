#include "uikit/message_box.h"

#include <QMessageBox>

#include "uikit/service_slot.h"

namespace uikit {
namespace {

QMessageBox::StandardButton ToQt(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::Ok: return QMessageBox::Ok;
        case MsgAnswer::Cancel: return QMessageBox::Cancel;
        case MsgAnswer::Yes: return QMessageBox::Yes;
        case MsgAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None: return QMessageBox::NoIcon;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Exclamation: return QMessageBox::Warning;
        case MsgIcon::Error: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

class QtMessageBoxes final : public MessageBoxService {
public:
    MsgAnswer Show(QWidget* parent, const MessageBoxRequest& request) override {
        QMessageBox box(ToQt(request.icon), request.caption, request.text, QMessageBox::NoButton,
                        parent);
        MsgAnswer escapeAnswer = MsgAnswer::Ok;
        switch (request.buttons) {
            case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
            case MsgButtons::OkCancel:
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                escapeAnswer = MsgAnswer::Cancel;
                break;
            case MsgButtons::YesNo:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                escapeAnswer = MsgAnswer::No;
                break;
        }
        box.setDefaultButton(ToQt(request.defaultButton));
        box.setEscapeButton(ToQt(escapeAnswer));
        switch (box.exec()) {
            case QMessageBox::Ok: return MsgAnswer::Ok;
            case QMessageBox::Yes: return MsgAnswer::Yes;
            case QMessageBox::No: return MsgAnswer::No;
            case QMessageBox::Cancel: return MsgAnswer::Cancel;
            default: return escapeAnswer;
        }
    }
};

QtMessageBoxes qtMessageBoxes;
ServiceSlot<MessageBoxService> slot(qtMessageBoxes);

}  // namespace

MessageBoxService& ActiveMessageBoxes() { return slot.Active(); }

MessageBoxService* InstallMessageBoxes(MessageBoxService* service) { return slot.Install(service); }

MsgAnswer ShowMessage(QWidget* parent, const MessageBoxRequest& request) {
    return ActiveMessageBoxes().Show(parent, request);
}

void ShowInputError(QWidget* parent, const QString& text, const QString& caption) {
    ShowMessage(parent, {text, caption, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok});
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption) {
    return ShowMessage(parent, {text, caption, MsgIcon::None, MsgButtons::YesNo, MsgAnswer::No}) ==
           MsgAnswer::Yes;
}

bool AskOkCancel(QWidget* parent, const QString& text, const QString& caption) {
    return ShowMessage(parent, {text, caption, MsgIcon::None, MsgButtons::OkCancel,
                                MsgAnswer::Cancel}) == MsgAnswer::Ok;
}

void ShowResult(QWidget* parent, const QString& text, const QString& caption) {
    ShowMessage(parent, {text, caption, MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok});
}

}  // namespace uikit
