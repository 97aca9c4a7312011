#include "uikit/tests/text_fit.h"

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

#include "uikit/dialog_units.h"

namespace uikit {

namespace {

// The text as shown: "&&" is an ampersand, a single '&' marks the mnemonic.
QString Shown(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// A style that etches disabled text draws it a second time, a pixel to the
// right and down: a disabled control's text takes a pixel more across. (Down,
// the checks take the line's whole height, whose descent leaves that pixel.)
int Etch(const QWidget& control) {
    const bool etched = control.style()->styleHint(QStyle::SH_EtchDisabledText, nullptr, &control);
    return !control.isEnabled() && etched ? 1 : 0;
}

bool Fits(const QWidget& control, const QString& text, const QRect& room) {
    const QRect needed = control.fontMetrics().boundingRect(room, Qt::TextShowMnemonic, text);
    return needed.width() + Etch(control) <= room.width() && needed.height() <= room.height();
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

QRect LabelRoom(const QLabel& label) {
    return label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
}

bool LabelFits(const QLabel& label) {
    if (label.text().isEmpty()) return true;
    if (label.wordWrap()) return label.heightForWidth(label.width()) <= label.height();
    return Fits(label, label.text(), LabelRoom(label));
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

// Where a caption's text shows, in the coordinates of the control's parent:
// across, the glyphs' ink of a single line; down, its line.
QRect TextArea(const QWidget& control, const QString& text, const QRect& room, int alignment) {
    const QFontMetrics& metrics = control.fontMetrics();
    QRect area = metrics.boundingRect(room, alignment | Qt::TextShowMnemonic, text);
    const QString shown = Shown(text);
    if (!(alignment & Qt::TextWordWrap) && !shown.contains(QLatin1Char('\n'))) {
        const QRect ink = metrics.tightBoundingRect(shown);
        area = QRect(area.left() + ink.left(), area.top(), ink.width(), area.height());
    }
    return area.adjusted(0, 0, Etch(control), 0).translated(control.pos());
}

QRect LabelTextArea(const QLabel& label) {
    const int wrap = label.wordWrap() ? Qt::TextWordWrap : 0;
    return TextArea(label, label.text(), LabelRoom(label), int(label.alignment()) | wrap);
}

// A check box or radio button's caption stands beside its indicator.
const QAbstractButton* AsCheck(const QWidget& control) {
    if (!qobject_cast<const QCheckBox*>(&control) && !qobject_cast<const QRadioButton*>(&control)) return nullptr;
    return static_cast<const QAbstractButton*>(&control);
}

QRect CheckTextArea(const QAbstractButton& check) {
    return TextArea(check, check.text(), CaptionRoom(check), Qt::AlignLeft | Qt::AlignVCenter);
}

// What of a control the captions beside it keep clear of: a label's text, a
// check box's indicator and text, the whole of any other control.
QRect Occupied(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text().isEmpty() ? QRect() : LabelTextArea(*label);
    QRect area = control.geometry();
    if (const QAbstractButton* check = AsCheck(control))
        area.setRight(qMin(area.right(), CheckTextArea(*check).right()));
    return area;
}

// A caption reads as its own only with at least a dialog unit of blank
// between its ink and a control beside it. A group box frames its captions
// rather than crowding them.
bool KeepsClear(const QWidget& control, const QRect& textArea) {
    const QWidget* parent = control.parentWidget();
    if (!parent || !control.isVisibleTo(parent)) return true;
    const int gap = DialogUnits(control.font()).X(1);
    const QRect needed = textArea.adjusted(-gap, 0, gap, 0);
    for (const QObject* child : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (!other || other == &control || other->isWindow() || !other->isVisibleTo(parent) ||
            qobject_cast<const QGroupBox*>(other))
            continue;
        if (needed.intersects(Occupied(*other))) return false;
    }
    return true;
}

bool LabelKeepsClear(const QLabel& label) { return label.text().isEmpty() || KeepsClear(label, LabelTextArea(label)); }

bool CaptionKeepsClear(const QAbstractButton& button) {
    const QAbstractButton* check = AsCheck(button);
    return !check || KeepsClear(*check, CheckTextArea(*check));
}

}  // namespace

QStringList CutOffTexts(const QWidget& window) {
    QStringList cut;
    const auto check = [&](const QWidget& control, const QString& text, bool fits) {
        if (!text.isEmpty() && (!fits || !InsideWindow(control, window)))
            cut << control.objectName() + QStringLiteral(": ") + Shown(text);
    };
    for (const QLabel* label : window.findChildren<QLabel*>())
        check(*label, label->text(), LabelFits(*label) && LabelKeepsClear(*label));
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        check(*button, button->text(),
              Fits(*button, button->text(), CaptionRoom(*button)) && CaptionKeepsClear(*button));
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) check(*box, box->title(), GroupTitleFits(*box));
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) check(*edit, edit->text(), LineEditFits(*edit));
    for (const QTabBar* bar : window.findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i) check(*bar, bar->tabText(i), TabFits(*bar, i));
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (QAction* popup : bar->actions()) check(*bar, popup->text(), MenuTitleFits(*bar, popup));
    return cut;
}

}  // namespace uikit
