/*
 * Builds the About box in two steps: the constructor places the controls, then OnInitDialog fills
 * them with texts. The interface names pass through AddNames twice, first into a scratch buffer
 * that counts the rows they need, then into the visible list. The count holds only while both use
 * the same column width and the same text. Version and legal lines are kept as members and reach
 * their labels through UpdateData.
 */
#include "app/window/about_dlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <limits>

#include "app/controls/app_text.h"
#include "app/console/console_edit.h"
#include "app/controls/program_icon.h"
#include "app/core/version_text.h"
#include "platform/paths.h"
#include "uikit/accessible_name.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"

namespace {

constexpr int kVersionId = 1000;
constexpr int kLegalId = 1001;
constexpr int kListId = 1002;
constexpr int kLanguageId = 1003;
constexpr int kHeadingId = 1004;

constexpr int kTextTitle = 74;
constexpr int kTextHeading = 75;
constexpr int kTextLanguage = 76;

// Used for measuring and for the visible list alike; a different width in one of them would wrap
// long names differently and make the row count wrong.
constexpr int32_t kListColumns = 36;
constexpr int32_t kListRows = 5;

// Every name on its own row(s), and the empty row after the last.
void AddNames(const std::vector<std::string>& names, const std::function<void(const std::u16string&)>& add) {
    for (const auto& name : names) {
        add(QString::fromStdString(name).toStdU16String());
        add(u"\n");
    }
}

}  // namespace

// Lets a scratch console buffer do the wrapping instead of computing it, with a row limit so high
// that no row is lost. Five short names give 6 rows, counting the empty one after the last; two
// give 3, which is raised to 5.
int32_t CAboutDlg::ListRows(const std::vector<std::string>& interfaceNames) {
    clConsoleBuffer measure;
    measure.Configure(kListColumns, std::numeric_limits<int32_t>::max());
    AddNames(interfaceNames, [&](const std::u16string& text) { measure.Add(text.data(), text.size()); });
    return std::max(kListRows, static_cast<int32_t>(measure.Lines().size()));
}

CAboutDlg::CAboutDlg(std::vector<std::string> interfaceNames, std::string programFile, QWidget* parent)
    : QDialog(parent), interfaceNames_(std::move(interfaceNames)), programFile_(std::move(programFile)) {
    const uikit::DialogUnits du(font());
    setFixedSize(du.X(182), du.Y(141));

    (new QGroupBox(this))->setGeometry(du.Rect(7, 4, 168, 112));
    auto* icon = new QLabel(this);
    const QRect iconRect = du.Rect(13, 10, 20, 20);
    icon->setGeometry(iconRect);
    // Horizontal and vertical dialog units scale separately, so 20 by 20 units need not be square
    // in pixels; the shorter side keeps the icon inside its label.
    icon->setPixmap(ProgramIcon().pixmap(std::min(iconRect.width(), iconRect.height())));
    versionText_ = uikit::Place(new QLabel(this), kVersionId, du.Rect(38, 10, 132, 11));
    uikit::Place(new QLabel(this), kLanguageId, du.Rect(38, 22, 132, 11));
    legalText_ = uikit::Place(new QLabel(this), kLegalId, du.Rect(13, 35, 157, 11));
    auto* heading = uikit::Place(new QLabel(this), kHeadingId, du.Rect(13, 49, 157, 11));
    InterfaceList = uikit::Place(new CConsoleEdit(this), kListId, du.Rect(13, 61, 157, 50));
    uikit::LabelFor(heading, InterfaceList);
    InterfaceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* ok = uikit::Place(new QPushButton(QStringLiteral("OK"), this), 1, du.Rect(66, 122, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Runs last because it looks controls up by id and writes to the list, which must all exist by
    // then.
    OnInitDialog();
}

void CAboutDlg::OnInitDialog() {
    setWindowTitle(AppText(kTextTitle));
    std::string description, legal;
    GetAppVersionText(description, legal);
    // The program file's own name and version stand in place of the description.
    VersionLine = QString::fromStdString(
        GetFileVersionText(programFile_.empty() ? platform::ProgramFilePath() : programFile_));
    LegalLine = QString::fromStdString(legal);
    uikit::FindControl<QLabel>(this, kLanguageId)->setText(AppText(kTextLanguage));
    uikit::FindControl<QLabel>(this, kHeadingId)->setText(AppText(kTextHeading));
    uikit::NameScrollBars(InterfaceList);

    // The size is set before any text goes in, and is computed from the same names that are added
    // next, so the first name is still there after the last one.
    InterfaceList->Configure(kListColumns, ListRows(interfaceNames_));
    AddNames(interfaceNames_, [&](const std::u16string& text) { InterfaceList->AddText(text.data(), text.size()); });
    UpdateData();
}

// Copies one way, from members to labels: a later change to either line shows only after another
// call.
void CAboutDlg::UpdateData() {
    versionText_->setText(VersionLine);
    legalText_->setText(LegalLine);
}
