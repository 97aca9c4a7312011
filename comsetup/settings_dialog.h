#pragma once
// The COM port settings dialog: the operator picks one of the library's
// ports and its five parameters. It edits its own copy of the record and
// reads or writes no file.
#include <QDialog>
#include <QString>
#include <cstdint>

#include "parvex.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace parvex {

class CCamPortParamPage;

class CCamSettingDlg : public QDialog {
public:
    static constexpr int kEndOk = 1;
    static constexpr int kEndCancel = 2;
    // Column of the port list that holds the port name.
    static constexpr int kPortNameColumn = 1;

    CCamSettingDlg();

    // Fills and presets the controls from the members below; call once
    // before the dialog is shown.
    void OnInitDialog();
    // OK follows the chosen row and the parameter lists.
    void UpdateControls();

    QString IniFile;  // kept for the caller, not used
    QString Section;  // kept for the caller, not used
    int32_t LockPort = 0;
    int32_t SelectIndex = -1;
    QString CurrentPort;
    QString SelectedPort;  // set when the dialog ends with OK
    COMportPara Para{};
    CCamPortParamPage* ParamPage = nullptr;
    QTableWidget* PortList = nullptr;

    void reject() override;

private:
    void InitControls();
    void SetCaptions();
    void SetColumns();
    void FillPortList();
    void Preselect();
    void OnOK();

    QLabel* portHeading_ = nullptr;
    QLabel* notCompletedHint_ = nullptr;
    QLabel* paramHeading_ = nullptr;
    QWidget* pageFrame_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace parvex
