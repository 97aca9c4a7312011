#include "app/controls/console_offsets.h"

#include <algorithm>

void clConsoleOffsets::Clear() { starts_.assign(1, 0); }

void clConsoleOffsets::Follow(size_t dropped) {
    if (dropped >= starts_.size()) {
        // Every row held before went: only the rows now held count.
        starts_.assign(1, 0);
    } else {
        starts_.erase(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(dropped));
    }
    // Rows before the last one kept keep their starts; it may have grown.
    const auto& lines = rows_.Lines;
    for (size_t index = starts_.size() - 1; index + 1 < lines.size(); ++index)
        starts_.push_back(starts_[index] + static_cast<int64_t>(lines[index].size()) + 1);
}

int64_t clConsoleOffsets::Length() const {
    return Start(starts_.size() - 1) + static_cast<int64_t>(rows_.Lines.back().size());
}

size_t clConsoleOffsets::RowAt(int64_t offset) const {
    // The last row whose start is at or before the offset.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), starts_.front() + offset);
    return after == starts_.begin() ? 0 : static_cast<size_t>(after - starts_.begin()) - 1;
}
