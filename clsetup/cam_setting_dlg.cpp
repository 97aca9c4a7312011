/*
 * Lays out the dialog, fills its controls from members the caller has set, and puts the choice
 * back into Setting and SerPara on OK. OnInitDialog copies Setting, SerPara and LockPort into the
 * controls, so these must be filled before it runs. From then on DllStat is the shared state: it
 * decides the version text, whether the rate list is enabled and whether OK can be pressed. A
 * successful Browse replaces DllStat and CurrentPath together and reloads the rate stored for that
 * library. The typed index is read back in accept().
 */
#include "clsetup/cam_setting_dlg.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <filesystem>

#include "clsetup/brevik_module.h"
#include "clsetup/cam_port_param_cl_page.h"
#include "clsetup/cl_settings.h"
#include "clsetup/index_up_down.h"
#include "clsetup/text_table.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "uikit/accessible_name.h"
#include "uikit/combo_select.h"
#include "uikit/control_id.h"
#include "uikit/dialog_units.h"
#include "uikit/field_text.h"
#include "uikit/file_dialog_hlp.h"
#include "uikit/message_box.h"
#include "uikit/modal_run.h"
#include "uikit/read_only_field.h"

namespace brevik {
namespace {

// These numbers are also looked up as object names through findChild(QString::number(id)), so an
// id has to stay unique within the dialog.
constexpr int kIdStep1 = 1000;
constexpr int kIdStep2 = 1001;
constexpr int kIdVersion = 1003;
constexpr int kIdPageFrame = 10001;
constexpr int kIdBrowse = 28011;
constexpr int kIdPathLabel = 28012;
constexpr int kIdVersionLabel = 28013;
constexpr int kIdIndex = 28014;
constexpr int kIdIndexLabel = 28015;
constexpr int kIdPath = 28016;
constexpr int kIdIndexSpin = 28017;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

constexpr int kMaxIndex = 99;
// Text numbers for the accessible names of the arrows; SetCaptions inserts the index field's name
// into both with arg().
constexpr int kTextArrowUp = 24;
constexpr int kTextArrowDown = 25;
constexpr char kDefaultLibraryFolder[] = "/opt/";

QLabel* AddLabel(QWidget* parent, int id, const QString& text, const QRect& rect) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    uikit::SetControlId(label, id);
    return label;
}

// A heading with an etched line over it.
void AddHeading(QWidget* parent, int id, const uikit::DialogUnits& du, int y) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(du.Rect(7, y - 4, 296, 2));
    AddLabel(parent, id, QString(), du.Rect(7, y, 200, 9));
}

// A path the record can hold (259 units and the terminator) and the INI
// file can store (no line break).
bool StorablePath(const QString& path) {
    // size() counts UTF-16 units, the same measure as the record's field: 259 units pass and 260
    // do not. Without this test SetField would cut a longer path, and the setting would name a
    // different file from the one tested.
    return path.size() < kClDllPathUnits && !path.contains(QLatin1Char('\r')) &&
           !path.contains(QLatin1Char('\n'));
}

}  // namespace

CCamSettingDlg::CCamSettingDlg() {
    const uikit::DialogUnits du(font());
    setFixedSize(du.X(310), du.Y(166));

    AddHeading(this, kIdStep1, du, 7);
    QLabel* pathLabel = AddLabel(this, kIdPathLabel, QString(), du.Rect(14, 21, 230, 8));
    pathEdit_ = new uikit::ReadOnlyField(this);
    uikit::LabelFor(pathLabel, pathEdit_);
    pathEdit_->setGeometry(du.Rect(14, 31, 230, 13));
    uikit::SetControlId(pathEdit_, kIdPath);
    browseButton_ = new QPushButton(this);
    browseButton_->setGeometry(du.Rect(250, 30, 53, 14));
    // Push buttons in a QDialog are auto-default, so a focused Browse would take the Enter key.
    // With this off, Enter stays with OK; Cancel is set up the same way.
    browseButton_->setAutoDefault(false);
    uikit::SetControlId(browseButton_, kIdBrowse);
    connect(browseButton_, &QPushButton::clicked, this, [this] { OnBrowse(); });

    QLabel* indexLabel = AddLabel(this, kIdIndexLabel, QString(), du.Rect(14, 52, 116, 8));
    indexEdit_ = new QLineEdit(this);
    uikit::LabelFor(indexLabel, indexEdit_);
    uikit::ShowCaption(indexLabel, QStringLiteral("Serial Index (port No. 0-) :"));
    // The pattern admits digits or an empty field, so no minus sign can be typed; a negative index
    // would have no port name.
    indexEdit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), indexEdit_));
    indexEdit_->setGeometry(du.Rect(134, 50, 40, 13));
    uikit::SetControlId(indexEdit_, kIdIndex);
    IndexSpin = new IndexUpDown(indexEdit_, this);
    IndexSpin->setGeometry(du.Rect(174, 50, 10, 13));
    uikit::SetControlId(IndexSpin, kIdIndexSpin);

    QLabel* versionLabel = AddLabel(this, kIdVersionLabel, QString(), du.Rect(14, 70, 118, 8));
    versionEdit_ = new uikit::ReadOnlyField(this);
    uikit::LabelFor(versionLabel, versionEdit_);
    versionEdit_->setGeometry(du.Rect(134, 68, 50, 13));
    uikit::SetControlId(versionEdit_, kIdVersion);

    AddHeading(this, kIdStep2, du, 92);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(du.Rect(14, 104, 142, 41));
    frame->setVisible(false);  // marks the page's place only
    uikit::SetControlId(frame, kIdPageFrame);
    ParamPage = new CCamPortParamCLPage(this);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setGeometry(du.Rect(196, 146, 50, 14));
    okButton_->setDefault(true);
    uikit::SetControlId(okButton_, kIdOk);
    connect(okButton_, &QPushButton::clicked, this, &CCamSettingDlg::accept);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setGeometry(du.Rect(253, 146, 50, 14));
    cancelButton_->setAutoDefault(false);
    uikit::SetControlId(cancelButton_, kIdCancel);
    connect(cancelButton_, &QPushButton::clicked, this, &CCamSettingDlg::reject);

    // A new rate choice decides OK at once.
    connect(ParamPage->RateCombo, &QComboBox::currentIndexChanged, this,
            [this] { UpdateControls(); });
}

// InitControls sets DllStat and EnableItem, which UpdateControls reads. The explicit call is
// needed because currentIndexChanged does not fire when selecting the stored rate leaves the
// list's selection as it was.
void CCamSettingDlg::OnInitDialog() {
    InitControls();
    UpdateControls();
}

void CCamSettingDlg::InitControls() {
    ParamPage->OnInitDialog();
    ParamPage->show();
    // The hidden frame and the page have the same parent, so the frame's geometry can be taken
    // over without mapping coordinates.
    auto* frame = findChild<QFrame*>(QString::number(kIdPageFrame));
    ParamPage->setGeometry(frame->geometry());
    ParamPage->setEnabled(true);
    SetCaptions();

    // A non-zero LockPort fixes the library and the index; the rate stays open to choice.
    // Disabling IndexSpin also stops its handling of the Up and Down keys in the edit.
    const bool unlocked = LockPort == 0;
    for (QWidget* control : {static_cast<QWidget*>(pathEdit_), static_cast<QWidget*>(browseButton_),
                             static_cast<QWidget*>(indexEdit_), static_cast<QWidget*>(IndexSpin)})
        control->setEnabled(unlocked);

    CurrentPath = FieldText(Setting.DllPath);
    ShowPath();
    ShownIndex = Setting.SerialIndex;
    // The first request for a path loads the library to test it. The result is null for an empty
    // path or an unusable file, and the code below then works with state 0.
    DllStat = theDLLMgr.GetDLLStat(CurrentPath.c_str());
    ShowDllState();
    uikit::SelectByNumberPrefix(ParamPage->RateCombo, SerPara.BitsPerSecond);
    // SetPos clamps to the range, so ShowDllState, which sets that range, has to run earlier.
    // SetPos also writes the clamped number into the edit, and the next line puts the stored one
    // back: a stored 150 gives arrow position 99 while the field shows 150.
    IndexSpin->SetPos(static_cast<int16_t>(ShownIndex));
    uikit::ShowText(indexEdit_, QString::number(ShownIndex));
}

void CCamSettingDlg::SetCaptions() {
    setWindowTitle(Text(2));
    // The label is used without a test, so each id passed here must belong to a label made in the
    // constructor.
    auto set = [this](int id, int text) {
        findChild<QLabel*>(QString::number(id))->setText(Text(text));
    };
    set(kIdStep1, 3);
    set(kIdStep2, 4);
    set(kIdPathLabel, 19);
    set(kIdVersionLabel, 21);
    browseButton_->setText(Text(0));
    cancelButton_->setText(Text(1));
    const QString index = uikit::NameWithin(indexEdit_);
    IndexSpin->NameArrows(Text(kTextArrowUp).arg(index), Text(kTextArrowDown).arg(index));
}

void CCamSettingDlg::ShowPath() {
    // The end of a long path is the informative part.
    uikit::ShowText(pathEdit_, QString::fromStdU16String(CurrentPath));
    // A line edit scrolls to keep its cursor visible, which brings the end of the path into view.
    pathEdit_->setCursorPosition(pathEdit_->text().size());
    pathEdit_->deselect();
}

// Sets the EnableItem bit but does not touch the rate list itself; UpdateControls applies the bit
// and has to run afterwards.
void CCamSettingDlg::ShowDllState() {
    const int32_t state = DllStat ? DllStat->State : 0;
    QString version = QStringLiteral("none");
    // The higher version is tested first because a V1.1 state would pass the V1.0 comparison as
    // well.
    if (state >= kClSerStateV11)
        version = QStringLiteral("V1.1");
    else if (state >= kClSerStateV10)
        version = QStringLiteral("V1.0");
    uikit::ShowText(versionEdit_, version);
    ParamPage->EnableItem = state >= kClSerStateV11 ? 1 : 0;
    IndexSpin->SetRange(0, kMaxIndex);
}

void CCamSettingDlg::UpdateControls() {
    const int32_t state = DllStat ? DllStat->State : 0;
    const bool rateChosen = ParamPage->RateCombo->currentIndex() >= 0;
    // A V1.0 library needs no rate, so OK is available at once; a V1.1 library also needs a
    // selected rate.
    okButton_->setEnabled(state == kClSerStateV10 || (state >= kClSerStateV11 && rateChosen));
    ParamPage->RateCombo->setEnabled((ParamPage->EnableItem & 1) != 0);
}

void CCamSettingDlg::OnBrowse() {
    CFileDialogHlp chooser(true, QString(), Text(20));
    chooser.Dialog.title = Text(22);
    chooser.Section = "Path";
    chooser.Key = "CameraLink DLL";
    chooser.IniPath = IniFile;
    std::error_code ignored;
    // The working directory belongs to the whole process. It is noted here and put back at the
    // end, whatever the file dialog did to it and however the choice ended; if it cannot be read,
    // the path is empty and nothing is restored.
    const std::filesystem::path startFolder = std::filesystem::current_path(ignored);
    chooser.SetInitialDir(kDefaultLibraryFolder);

    if (chooser.DoModal(this) == uikit::kResultOk) {
        const QString chosen = chooser.GetPathName();
        const std::u16string path = chosen.toStdU16String();
        // The path is checked before the registry sees it, so a path that cannot be stored is
        // neither loaded nor registered. Both failures show the same message and leave the earlier
        // library in place.
        clCLSerDLLStat* dll = StorablePath(chosen) ? theDLLMgr.GetDLLStat(path.c_str()) : nullptr;
        if (!dll) {
            uikit::ShowMessage(this, {Text(23), QString()});
        } else {
            DllStat = dll;
            ShowDllState();
            chooser.SaveLastFolder();
            CurrentPath = path;
            ShowPath();
            // Rates are stored per library name and index: "/opt/libabc.so" with index 0 reads
            // section "libabc_dll_00", and 9600 is taken when nothing is stored there.
            const std::string portName = platform::Utf16ToUtf8(GenerateCLPortName(path, ShownIndex));
            SerPara.BitsPerSecond = ReadCLSerRate(IniFile, portName);
            uikit::SelectByNumberPrefix(ParamPage->RateCombo, SerPara.BitsPerSecond);
            UpdateControls();
        }
    }
    if (!startFolder.empty()) std::filesystem::current_path(startFolder, ignored);
}

// Typing and the arrows both end up in the edit, so its text is the source of the index. The base
// class call comes last because it ends the dialog, and Setting and SerPara must be complete by
// then.
void CCamSettingDlg::accept() {
    ShownIndex = platform::ParseLong(indexEdit_->text().toStdU16String(), 10);
    Setting.SerialIndex = ShownIndex;
    SetField(Setting.DllPath, pathEdit_->text().toStdU16String());
    ParamPage->GetParam(&SerPara);
    QDialog::accept();
}

}  // namespace brevik
