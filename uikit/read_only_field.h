#pragma once
// A single-line field the operator reads and cannot type into: read only
// from the start, and told to screen readers as read only and not editable
// (the toolkit tells a read-only line edit as both).
#include <QLineEdit>
#include <QRect>

namespace uikit {

class ReadOnlyField : public QLineEdit {
    Q_OBJECT

public:
    explicit ReadOnlyField(QWidget* parent = nullptr);

    // Where the character at offset shows, in the field's coordinates; an
    // empty rectangle past the text.
    QRect CharacterRect(int offset) const;
};

}  // namespace uikit
