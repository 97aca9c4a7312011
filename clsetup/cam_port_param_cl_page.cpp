/*
 * Offers a fixed list of serial rates and hands the chosen one over as a number in a CLSerPara.
 * The constructor leaves the page disabled, with no rate chosen and the rate label empty;
 * OnInitDialog fills in that label from the text table.
 */
#include "clsetup/cam_port_param_cl_page.h"

#include <QComboBox>
#include <QLabel>

#include "clsetup/text_table.h"
#include "platform/numbers.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"

namespace brevik {
namespace {

constexpr int kIdRateLabel = 28201;
constexpr int kIdRateCombo = 28202;
constexpr int kIdRateNote = 28203;

}  // namespace

CCamPortParamCLPage::CCamPortParamCLPage(QWidget* parent)
    : QWidget(parent), RateCombo(new QComboBox(this)), rateLabel_(new QLabel(this)) {
    const uikit::DialogUnits du(font());
    resize(du.X(142), du.Y(41));
    rateLabel_->setGeometry(du.Rect(0, 2, 60, 8));
    uikit::SetControlId(rateLabel_, kIdRateLabel);
    RateCombo->setGeometry(du.Rect(64, 0, 70, 14));
    RateCombo->addItems({"9600", "19200", "38400", "57600", "115200", "230400", "460800", "921600"});
    // Qt selects the first item added to an empty combo box; without this line GetParam would
    // report 9600 before anyone chose a rate.
    RateCombo->setCurrentIndex(-1);
    uikit::SetControlId(RateCombo, kIdRateCombo);
    uikit::LabelFor(rateLabel_, RateCombo);
    auto* note = new QLabel(QStringLiteral("* CameraLink V1.1 and later"), this);
    note->setGeometry(du.Rect(0, 22, 140, 8));
    uikit::SetControlId(note, kIdRateNote);
    setEnabled(false);
}

void CCamPortParamCLPage::OnInitDialog() { rateLabel_->setText(Text(6)); }

void CCamPortParamCLPage::GetParam(CLSerPara* para) const {
    // Without a choice BitsPerSecond keeps the caller's value.
    if (!para || RateCombo->currentIndex() < 0) return;
    para->BitsPerSecond = platform::ParseLong(RateCombo->currentText().toStdU16String(), 10);
}


}  // namespace brevik
