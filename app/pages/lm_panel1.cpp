#include "app/pages/lm_panel1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/pages/page_layout.h"
#include "uikit/accessible_name.h"

namespace {

constexpr clBindingRow kRows[] = {
    {"GAIN_G_ODD", {1701, 1721, 1741}},
    {"GAIN_G_EVEN", {1702, 1722, 1742}},
    {"GAIN_B_ODD", {1703, 1723, 1743}},
    {"GAIN_B_EVEN", {1704, 1724, 1744}},
    {"GAIN_R_ODD", {1705, 1725, 1745}},
    {"GAIN_R_EVEN", {1706, 1726, 1746}},
    {"OFFSET_G_ODD", {1707, 1727, 1747}},
    {"OFFSET_G_EVEN", {1708, 1728, 1748}},
    {"OFFSET_B_ODD", {1709, 1729, 1749}},
    {"OFFSET_B_EVEN", {1710, 1730, 1750}},
    {"OFFSET_R_ODD", {1711, 1731, 1751}},
    {"OFFSET_R_EVEN", {1712, 1732, 1752}},
    {"CK", {1780}},
    {"VOUT", {1781}},
    {"VSHIFT", {1782}},
    {"EXPO", {1783}},
    {"EXPOTIME", {1784, 1785}},
    {"BIN", {1786}},
};

// Every binding of the panel holds a value.
constexpr const char* kValueSections[] = {
    "GAIN_G_ODD",   "GAIN_G_EVEN",   "GAIN_B_ODD",   "GAIN_B_EVEN",
    "GAIN_R_ODD",   "GAIN_R_EVEN",   "OFFSET_G_ODD", "OFFSET_G_EVEN",
    "OFFSET_B_ODD", "OFFSET_B_EVEN", "OFFSET_R_ODD", "OFFSET_R_EVEN",
    "CK",           "VOUT",          "VSHIFT",       "EXPO",
    "EXPOTIME",     "BIN",
};

constexpr clCaption kCaptions[] = {
    {1771, 13}, {1741, 12}, {1742, 12}, {1743, 12}, {1744, 12}, {1745, 12}, {1746, 12},
    {1772, 14}, {1747, 12}, {1748, 12}, {1749, 12}, {1750, 12}, {1751, 12}, {1752, 12},
    {1773, 53}, {1774, 54}, {1775, 55}, {1776, 56}, {1777, 57}, {1785, 12}, {1786, 58},
};

// The spin cells of the grids sit under a column and beside a row: each is
// named by its row of a settings text ("Gain G/mono Odd").
constexpr clCaption kNames[] = {
    {1701, 41}, {1702, 42}, {1703, 43}, {1704, 44}, {1705, 45}, {1706, 46},
    {1707, 47}, {1708, 48}, {1709, 49}, {1710, 50}, {1711, 51}, {1712, 52},
};

// A grid of three rows (G/Mono, B, R) and two columns (Odd, Even) of spin
// cells in a group box; firstEdit is the edit of the G/Mono odd cell.
void SpinGrid(PageLayout& layout, int32_t groupId, int32_t firstEdit, int y) {
    layout.Group(groupId, 7, y, 206, 82);
    layout.Label(0, QStringLiteral("Odd"), 40, y + 10, 70);
    layout.Label(0, QStringLiteral("Even"), 122, y + 10, 70);
    const char* const rows[] = {"G/Mono", "B", "R"};
    for (int row = 0; row < 3; ++row) {
        const int rowY = y + 21 + row * 18;
        // Clear of the edits by a few units: "G/Mono" is nearly as wide as its room.
        layout.Label(0, QString::fromLatin1(rows[row]), 11, rowY + 2, 28);
        for (int column = 0; column < 2; ++column) {
            const int32_t edit = firstEdit + row * 2 + column;
            layout.SpinRow(edit, edit + 20, edit + 40, column == 0 ? 40 : 122, rowY, 34, 30);
        }
    }
}

}  // namespace

CCamPage_LMPanel1::CCamPage_LMPanel1(QWidget* parent)
    : clPanelPage(kRows, kValueSections, kCaptions, kNames, parent) {
    PageLayout layout(this);
    setMinimumSize(layout.Units().X(374), layout.Units().Y(177));
    SpinGrid(layout, 1771, 1701, 3);
    SpinGrid(layout, 1772, 1707, 90);
    const int32_t lists[][2] = {{1773, 1780}, {1774, 1781}, {1775, 1782}, {1776, 1783}};
    for (int i = 0; i < 4; ++i) {
        QLabel* label = layout.Label(lists[i][0], QString(), 221, 6 + i * 28, 146);
        uikit::LabelFor(label, layout.List(lists[i][1], 221, 16 + i * 28, 146));
    }
    QLabel* timeLabel = layout.Label(1777, QString(), 221, 118, 146);
    uikit::LabelFor(timeLabel, layout.Edit(1784, 221, 128, 100));
    layout.Button(1785, 325, 127, 42);
    layout.Check(1786, 221, 152, 146);

    for (int32_t edit = 1701; edit <= 1712; ++edit) WireSpinRow(edit, edit + 20, edit + 40);
    for (int32_t list = 1780; list <= 1783; ++list) WireList(list);
    WireSwitch(1786);
    WireButton(1785, [this](int32_t id) { OnSendEditValue(id); });
}
