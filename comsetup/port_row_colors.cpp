/*
 * Chooses the text and background colours of a list row and paints cells with them. A chosen row
 * starts from the palette's active highlight, which is raised towards white by a fixed step when
 * the list is unfocused or disabled. The delegate draws background and text itself without calling
 * the base class.
 */
#include "port_row_colors.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace parvex {

namespace {

constexpr int kRaiseWithoutFocus = 50;
constexpr int kRaiseWhenDisabled = 80;

QColor Raised(const QColor& color, int by) {
    // Channels stop at 255, as QColor accepts no larger value: 230 raised by 50 gives 255, not
    // 280.
    return QColor(std::min(color.red() + by, 255), std::min(color.green() + by, 255),
                  std::min(color.blue() + by, 255));
}

}  // namespace

RowColors PortRowColors(bool selected, bool listEnabled, bool listFocused, const QPalette& palette) {
    if (!selected) {
        return {listEnabled ? palette.color(QPalette::Active, QPalette::Text)
                            : palette.color(QPalette::Disabled, QPalette::Text),
                palette.color(QPalette::Active, QPalette::Base)};
    }
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor text = palette.color(QPalette::Active, QPalette::HighlightedText);
    // Tested before the focus, so a disabled list gets the larger step whatever the focus is.
    if (!listEnabled) return {text, Raised(highlight, kRaiseWhenDisabled)};
    if (!listFocused) return {text, Raised(highlight, kRaiseWithoutFocus)};
    return {text, highlight};
}

void PortRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QWidget* list = option.widget;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The option may carry no widget; the list then counts as enabled but without focus.
    const RowColors colors = PortRowColors(selected, list == nullptr || list->isEnabled(),
                                           list != nullptr && list->hasFocus(), option.palette);
    // The view paints other cells with the same painter, so the pen set here must not outlast this
    // call.
    painter->save();
    painter->fillRect(option.rect, colors.background);
    painter->setPen(colors.text);
    const int margin = option.fontMetrics.horizontalAdvance(QLatin1Char(' '));
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                       Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

}  // namespace parvex
