/*
 * Builds a camera panel with three calibration buttons, four spin values, two lists and a check
 * box, and ties them to sections of the Camera Setting File. The tables go to the base class,
 * which does the binding and captioning; the constructor creates the controls and connects them by
 * id. An id must therefore agree between the tables, the layout and the wiring. Spin values, lists
 * and the check box use the shared handlers, while the three buttons ask a question before their
 * command is sent.
 */
#include "app/pages/lm_panel2.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/pages/page_layout.h"
#include "uikit/accessible_name.h"

namespace {

// Ids stand in role order: edit, up-down, Send for a spin value, so LINE_DELAY has edit 1807,
// up-down 1811 and Send 1815.
constexpr clBindingRow kRows[] = {
    {"CALIB_BK", {1801}},
    {"CALIB_WH", {1802}},
    {"CALIB_READ", {1803}},
    {"CALIB_LV", {1804, 1808, 1812}},
    {"CALIB_SW", {1816}},
    {"LV_CORRECT_MIN", {1805, 1809, 1813}},
    {"LV_CORRECT_MAX", {1806, 1810, 1814}},
    {"LV_CORRECT_SW", {1818}},
    {"T_PATTERN_SW", {1817}},
    {"LINE_DELAY", {1807, 1811, 1815}},
};

// All but the three calibration buttons.
constexpr const char* kValueSections[] = {
    "CALIB_LV",      "CALIB_SW",     "LV_CORRECT_MIN", "LV_CORRECT_MAX",
    "LV_CORRECT_SW", "T_PATTERN_SW", "LINE_DELAY",
};

constexpr clCaption kCaptions[] = {
    {1819, 88}, {1801, 90}, {1802, 91}, {1803, 92}, {1812, 12}, {1820, 89}, {1821, 126}, {1822, 93},
    {1901, 86}, {1823, 87}, {1813, 12}, {1814, 12}, {1818, 85}, {1824, 94}, {1825, 125}, {1815, 12},
};

// Questions of the calibration buttons: text and caption numbers.
constexpr int kTextCoverLens = 101;
constexpr int kTextUncoverLens = 102;
constexpr int kTextTakesTime = 103;
// These three are also the captions of buttons 1801 to 1803 in kCaptions, so each question is
// titled like its button.
constexpr int kTextCalibBlack = 90;
constexpr int kTextCalibWhite = 91;
constexpr int kTextDataReflect = 92;

}  // namespace

// The list of names is empty because each spin value and list has a label and the check box its
// own caption.
CCamPage_LMPanel2::CCamPage_LMPanel2(QWidget* parent)
    : clPanelPage(kRows, kValueSections, kCaptions, {}, parent) {
    PageLayout layout(this);
    setMinimumSize(layout.Units().X(374), layout.Units().Y(177));
    layout.Group(1819, 7, 3, 246, 88);
    layout.Group(1822, 259, 3, 108, 88);
    layout.Button(1801, 14, 15, 76);
    layout.Button(1802, 94, 15, 76);
    layout.Button(1803, 174, 15, 72);
    QLabel* label = layout.Label(1820, QString(), 14, 42, 50);
    uikit::LabelFor(label, layout.SpinRow(1804, 1808, 1812, 66, 40, 40, 32));
    label = layout.Label(1821, QString(), 14, 64, 50);
    uikit::LabelFor(label, layout.List(1816, 66, 62, 83));

    label = layout.Label(1901, QString(), 265, 18, 34);
    uikit::LabelFor(label, layout.SpinRow(1805, 1809, 1813, 300, 16, 26, 26));
    label = layout.Label(1823, QString(), 265, 40, 34);
    uikit::LabelFor(label, layout.SpinRow(1806, 1810, 1814, 300, 38, 26, 26));
    layout.Check(1818, 265, 62, 96);

    label = layout.Label(1824, QString(), 14, 102, 80);
    uikit::LabelFor(label, layout.List(1817, 96, 100, 110));
    label = layout.Label(1825, QString(), 14, 124, 80);
    uikit::LabelFor(label, layout.SpinRow(1807, 1811, 1815, 96, 122, 40, 32));

    // Relies on the even spacing of the ids: edit 1805 gives up-down 1809 and Send 1813, as in
    // kRows.
    for (int32_t edit = 1804; edit <= 1807; ++edit) WireSpinRow(edit, edit + 4, edit + 8);
    WireList(1816);
    WireList(1817);
    WireSwitch(1818);
    WireButton(1801, [this](int32_t id) { OnCalibBlack(id); });
    WireButton(1802, [this](int32_t id) { OnCalibWhite(id); });
    WireButton(1803, [this](int32_t id) { OnDataReflect(id); });
}

void CCamPage_LMPanel2::OnCalibBlack(int32_t id) {
    ConfirmAndSend(id, kTextCoverLens, kTextCalibBlack, uikit::MsgButtons::YesNo);
}

void CCamPage_LMPanel2::OnCalibWhite(int32_t id) {
    ConfirmAndSend(id, kTextUncoverLens, kTextCalibWhite, uikit::MsgButtons::YesNo);
}

// Asks with OK and Cancel, unlike the Yes and No of the two calibrations.
void CCamPage_LMPanel2::OnDataReflect(int32_t id) {
    ConfirmAndSend(id, kTextTakesTime, kTextDataReflect, uikit::MsgButtons::OkCancel);
}
