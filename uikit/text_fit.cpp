#include "uikit/text_fit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace uikit {

namespace {

// The text as shown: "&&" is an ampersand, a single '&' marks the mnemonic.
QString Shown(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

bool Fits(const QWidget& control, const QString& text, const QRect& room) {
    const QRect needed = control.fontMetrics().boundingRect(room, Qt::TextShowMnemonic, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The room a button's style leaves for its caption.
QRect CaptionRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (qobject_cast<const QCheckBox*>(&button))
        return button.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &button);
    if (qobject_cast<const QRadioButton*>(&button))
        return button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

bool LabelFits(const QLabel& label) {
    if (label.text().isEmpty()) return true;
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (label.wordWrap()) return label.heightForWidth(label.width()) <= label.height();
    return Fits(label, label.text(), room);
}

bool GroupTitleFits(const QGroupBox& box) {
    if (box.title().isEmpty()) return true;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    return label.right() < box.width() && Fits(box, box.title(), label);
}

}  // namespace

QStringList CutOffTexts(const QWidget& window) {
    QStringList cut;
    const auto note = [&](const QWidget& control, const QString& text) {
        cut << control.objectName() + QStringLiteral(": ") + Shown(text);
    };
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!LabelFits(*label)) note(*label, label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (!button->text().isEmpty() && !Fits(*button, button->text(), CaptionRoom(*button)))
            note(*button, button->text());
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        if (!GroupTitleFits(*box)) note(*box, box->title());
    return cut;
}

}  // namespace uikit
