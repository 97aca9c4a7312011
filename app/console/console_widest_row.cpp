#include "app/console/console_widest_row.h"

void clConsoleWidestRow::Set(int64_t row, double width) {
    // A row no wider than a later one never becomes the widest again.
    while (!rows_.empty() && (rows_.back().first >= row || rows_.back().second <= width)) rows_.pop_back();
    rows_.emplace_back(row, width);
}

void clConsoleWidestRow::DropBefore(int64_t row) {
    while (!rows_.empty() && rows_.front().first < row) rows_.pop_front();
}
