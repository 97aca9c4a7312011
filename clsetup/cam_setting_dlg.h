#pragma once
// The Camera Link settings dialog: the library file, the serial index and,
// for libraries with the V1.1 function set, the bits per second.
#include <QDialog>
#include <cstdint>
#include <string>

#include "clsetup/brevik.h"

class QLineEdit;
class QPushButton;

namespace brevik {

class CCamPortParamCLPage;
class IndexUpDown;

class CCamSettingDlg : public QDialog {
public:
    CCamSettingDlg();

    void OnInitDialog();
    void OnBrowse();
    // Takes the shown path, the typed index and the rate, then ends with OK.
    void accept() override;

    std::string IniFile;  // UTF-8; holds the Browse folder and the stored rates
    std::string Section;  // kept, not used by the dialog
    int32_t LockPort = 0;
    std::u16string CurrentPath;
    int32_t ShownIndex = 0;
    CLSettingParaW Setting{};
    CLSerPara SerPara{0, 0};
    CCamPortParamCLPage* ParamPage;
    clCLSerDLLStat* DllStat = nullptr;
    IndexUpDown* IndexSpin;

private:
    void InitControls();
    void SetCaptions();
    void ShowDllState();
    void UpdateControls();
    void ShowPath();

    QLineEdit* pathEdit_;
    QPushButton* browseButton_;
    QLineEdit* indexEdit_;
    QLineEdit* versionEdit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

}  // namespace brevik
