/*
 * Lays each row out as a single unwrapped line and turns an x on that line back into a character.
 * Of serves layouts from a map ordered by row number and has LayOut make those it lacks. CellAt
 * walks the character stops along the line, and BoundaryAt picks an edge of the cell it returns.
 */
#include "app/console/console_row_layouts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/console/console_text.h"

const QTextLayout& CConsoleRowLayouts::Of(int64_t row, const std::u16string& text, const QFont& font,
                                          const QPaintDevice* device) {
    auto found = layouts_.find(row);
    // A kept layout is returned without comparing text, font or device, so a change of any of
    // these needs Forget or Clear first.
    if (found != layouts_.end()) return *found->second;
    if (layouts_.size() >= kKept) {
        // Keep the half nearer to this row.
        auto from = layouts_.lower_bound(row - static_cast<int64_t>(kKept / 4));
        auto to = layouts_.lower_bound(row + static_cast<int64_t>(kKept / 4));
        layouts_.erase(layouts_.begin(), from);
        layouts_.erase(to, layouts_.end());
    }
    return *layouts_.emplace(row, LayOut(ConsoleShownText(text), font, device)).first->second;
}

std::unique_ptr<QTextLayout> CConsoleRowLayouts::LayOut(const QString& text, const QFont& font,
                                                        const QPaintDevice* device) {
    auto layout = std::make_unique<QTextLayout>(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine().setLineWidth(0);
    layout->endLayout();
    return layout;
}

CConsoleRowLayouts::Cell CConsoleRowLayouts::CellAt(const QTextLayout& layout, qreal x) {
    const std::vector<int> stops = ConsoleCharacterStops(layout.text());
    Cell nearest{0, 0, XOf(layout, 0), XOf(layout, 0)};
    qreal fromX = nearest.FromX;
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const qreal toX = XOf(layout, stops[i + 1]);
        // Right-to-left text can put toX left of fromX, hence min and max.
        if (std::min(fromX, toX) <= x && x < std::max(fromX, toX)) return {stops[i], stops[i + 1], fromX, toX};
        if (std::abs(x - toX) < std::abs(x - nearest.FromX)) nearest = {stops[i + 1], stops[i + 1], toX, toX};
        fromX = toX;
    }
    return nearest;
}

int CConsoleRowLayouts::BoundaryAt(const QTextLayout& layout, qreal x) {
    const Cell cell = CellAt(layout, x);
    // A tie goes to the start: in a cell from 0 to 8, an x of 4 gives From and 5 gives To.
    return std::abs(x - cell.FromX) <= std::abs(x - cell.ToX) ? cell.From : cell.To;
}
