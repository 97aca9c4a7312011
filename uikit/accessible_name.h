#pragma once
// The names screen readers give controls. A control is named by its own
// text, by the label that stands for it, or by a name of its own where
// neither exists.
#include <QString>

class QAbstractButton;
class QAbstractScrollArea;
class QLabel;
class QObject;
class QWidget;

namespace uikit {

// The label stands for the control: a screen reader names the control by
// the label's text and ties the two. Qt looks for such a label only among
// the control's siblings.
void LabelFor(QLabel* label, QWidget* control);

// The label shows the caption as written; the label, and the control it
// stands for (tied before), are named by it without the blanks that align
// it on screen: none at its ends or before its closing colon, one between
// words. A caption set otherwise leaves the names to the toolkit, which
// keeps the blanks.
void ShowCaption(QLabel* label, const QString& caption);
// So is a button (a check box) by its own caption.
void ShowCaption(QAbstractButton* button, const QString& caption);

// The scroll bars hold a value of their own: they take the name the area
// has now, the name of what they scroll.
void NameScrollBars(QAbstractScrollArea* area);

// The name a screen reader gives the object now.
QString AccessibleName(QObject* object);

// The control's name as another name speaks of it ("Gain" of "Gain up"):
// blanks run together, without the colon a label ends with.
QString NameWithin(QWidget* control);

}  // namespace uikit
