// The widest of the rows held, followed as rows are set at the end and
// dropped at the start.
#include "app/console/console_widest_row.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A row set to a width, rows before one dropped, or all cleared; then the
// width expected.
struct Step {
    enum { Set, DropBefore, Clear } What;
    int64_t Row;
    double Width;  // Set: the row's width; else the width expected after
};

TEST(ConsoleWidestRow, FollowsRowsSetAndDropped) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        double width;
    } cases[] = {
        {"nothing held", {}, 0},
        {"the widest of rows set", {{Step::Set, 0, 10}, {Step::Set, 1, 30}, {Step::Set, 2, 20}}, 30},
        {"the last row grew", {{Step::Set, 0, 10}, {Step::Set, 0, 15}}, 15},
        {"the last row set again narrower than an earlier one",
         {{Step::Set, 0, 30}, {Step::Set, 1, 20}, {Step::Set, 1, 25}}, 30},
        {"the widest dropped: the next widest after it",
         {{Step::Set, 0, 30}, {Step::Set, 1, 10}, {Step::Set, 2, 20}, {Step::DropBefore, 1, 20}}, 20},
        {"all dropped but the last",
         {{Step::Set, 0, 30}, {Step::Set, 1, 20}, {Step::Set, 2, 10}, {Step::DropBefore, 2, 10}}, 10},
        {"all dropped", {{Step::Set, 0, 30}, {Step::Set, 1, 20}, {Step::DropBefore, 2, 0}}, 0},
        {"the row dropped before is kept",
         {{Step::Set, 5, 100}, {Step::Set, 6, 10}, {Step::DropBefore, 5, 100}, {Step::Set, 6, 12}}, 100},
        {"a narrower row before a wider one does not come back",
         {{Step::Set, 0, 10}, {Step::Set, 1, 30}, {Step::DropBefore, 1, 30}, {Step::Set, 2, 5}}, 30},
        {"cleared", {{Step::Set, 0, 30}, {Step::Clear, 0, 0}, {Step::Set, 0, 4}}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clConsoleWidestRow widest;
        for (const Step& step : c.steps) {
            switch (step.What) {
                case Step::Set: widest.Set(step.Row, step.Width); break;
                case Step::DropBefore:
                    widest.DropBefore(step.Row);
                    EXPECT_EQ(widest.Width(), step.Width) << "dropped before " << step.Row;
                    break;
                case Step::Clear:
                    widest.Clear();
                    EXPECT_EQ(widest.Width(), 0);
                    break;
            }
        }
        EXPECT_EQ(widest.Width(), c.width);
    }
}

}  // namespace
