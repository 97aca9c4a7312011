#pragma once
// Colours of the port list's rows. A chosen row keeps a visible highlight
// when the list has no focus or is disabled (a locked port), lighter the
// less the operator can act on it.
#include <QColor>
#include <QStyledItemDelegate>

class QPalette;

namespace parvex {

struct RowColors {
    QColor text;
    QColor background;
};

RowColors PortRowColors(bool selected, bool listEnabled, bool listFocused, const QPalette& palette);

// Paints every cell in the colours above, in place of the style's own highlight.
class PortRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace parvex
