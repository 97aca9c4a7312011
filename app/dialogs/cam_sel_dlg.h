#pragma once
// The communication settings dialog: the operator picks the port interface,
// opens its own settings dialog ("Detailed setting") and sets the three
// communication time-outs. OK needs an interface whose port has been chosen
// and time-outs from 100 to 4294967294 ms.
#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class clApplication;

class CCamSelDlg : public QDialog {
public:
    // Starts with the application's time-outs and selected interface.
    explicit CCamSelDlg(const clApplication& app, QWidget* parent = nullptr);

    void FillInterfaceList();
    void UpdateButtons();
    void SetCaptions();
    void OnSelChangeInterface();
    void OnDetailedSetting();
    void OnDefault();
    // Towards the controls, or (save) from them with the checks; false
    // when an entry was refused.
    bool UpdateData(bool save);

    // OK only with every entry valid.
    void accept() override;

    int32_t Selection = -1;
    QComboBox* InterfaceCombo;
    uint32_t FirstRecvTimeout;
    uint32_t NextRecvTimeout;
    uint32_t SendTimeout;

private:
    const clApplication& app_;
    QPushButton* detailButton_;
    QPushButton* okButton_;
    QLineEdit* timeoutEdits_[3];
};
