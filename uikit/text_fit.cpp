#include "uikit/text_fit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>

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
    // The title keeps off the right edge by the indent it has on the left.
    return label.left() + label.right() < box.width() && Fits(box, box.title(), label);
}

// A single-line edit shows its text as it is, inside the frame and the
// edit's own margin of two pixels on either side.
bool LineEditFits(const QLineEdit& edit) {
    if (edit.text().isEmpty()) return true;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    const QRect room = edit.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                           .marginsRemoved(edit.textMargins())
                           .adjusted(2, 0, -2, 0);
    const QFontMetrics& metrics = edit.fontMetrics();
    return metrics.horizontalAdvance(edit.text()) <= room.width() && metrics.height() <= room.height();
}

bool TabFits(const QTabBar& bar, int index) {
    return bar.fontMetrics().horizontalAdvance(Shown(bar.tabText(index))) < bar.tabRect(index).width();
}

bool MenuTitleFits(const QMenuBar& bar, QAction* popup) {
    return bar.fontMetrics().horizontalAdvance(Shown(popup->text())) < bar.actionGeometry(popup).width();
}

// A shown control reaching past the edge of a widget it sits in, up to the
// window, is cut there whatever its own room; a hidden one is placed anew
// when it shows.
bool InsideWindow(const QWidget& control, const QWidget& window) {
    if (!control.isVisibleTo(&window)) return true;
    QRect shown = control.rect();
    for (const QWidget* w = &control; w != &window && w->parentWidget(); w = w->parentWidget()) {
        shown.translate(w->pos());
        if (!w->parentWidget()->rect().contains(shown)) return false;
    }
    return true;
}

}  // namespace

QStringList CutOffTexts(const QWidget& window) {
    QStringList cut;
    const auto check = [&](const QWidget& control, const QString& text, bool fits) {
        if (!text.isEmpty() && (!fits || !InsideWindow(control, window)))
            cut << control.objectName() + QStringLiteral(": ") + Shown(text);
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) check(*label, label->text(), LabelFits(*label));
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        check(*button, button->text(), Fits(*button, button->text(), CaptionRoom(*button)));
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) check(*box, box->title(), GroupTitleFits(*box));
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) check(*edit, edit->text(), LineEditFits(*edit));
    for (const QTabBar* bar : window.findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i) check(*bar, bar->tabText(i), TabFits(*bar, i));
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (QAction* popup : bar->actions()) check(*bar, popup->text(), MenuTitleFits(*bar, popup));
    return cut;
}

}  // namespace uikit
