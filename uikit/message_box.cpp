#include "uikit/message_box.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include "uikit/modal_run.h"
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

// Qt sizes a box by its text alone, and a window manager then cuts the
// caption short in the title bar. The title bar needs the caption in the
// title font, drawn bold as window managers commonly do, plus the window
// icon and the minimise, maximise and close buttons, each a square of one
// and a half lines, and a line of margin at either end.
int TitleBarWidth(const QString& caption) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + 4 * (metrics.height() * 3 / 2) + 2 * metrics.height();
}

// The box's own layout holds the width (the box fixes its size from the
// layout whenever it shows), up to the width of the screen.
void WidenForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!grid || !screen) return;
    const QMargins margins = grid->contentsMargins();
    const int width = qMin(TitleBarWidth(box.windowTitle()), screen->availableGeometry().width()) -
                      margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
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
        WidenForCaption(box);
        RunModal(box);
        switch (box.standardButton(box.clickedButton())) {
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
