#pragma once
// Text that a program shows in an edit field it refreshes. Setting a line
// edit's text repaints it and tells screen readers of a new text even when
// the text is the same, and the program refreshes its fields many times per
// command: a field takes a text only when the text changes.
class QLineEdit;
class QString;

namespace uikit {

// True when the field took the text.
bool ShowText(QLineEdit* field, const QString& text);
// Whether the field's text is being changed by ShowText (and not by the
// operator or a screen reader).
bool ShowingText(const QLineEdit* field);

}  // namespace uikit
