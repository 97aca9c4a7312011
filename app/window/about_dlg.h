#pragma once
// The program's About box: the program file's name and version, its legal
// notice, the language in force and the loaded port interfaces with their
// versions. It only reads what it is given.
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class CConsoleEdit;
class QLabel;

class CAboutDlg : public QDialog {
public:
    // interfaceNames: the display name (name and version) of each loaded
    // interface, in load order. programFile: the program file whose name and
    // version head the box; empty: this process's.
    CAboutDlg(std::vector<std::string> interfaceNames, std::string programFile = {},
              QWidget* parent = nullptr);

    // Rows of the interface list: at least 5, and enough for every name.
    static int32_t ListRows(const std::vector<std::string>& interfaceNames);

    QString VersionLine;
    QString LegalLine;
    CConsoleEdit* InterfaceList;

    // Moves the two lines into their statics.
    void UpdateData();

private:
    void OnInitDialog();

    std::vector<std::string> interfaceNames_;
    std::string programFile_;
    QLabel* versionText_;
    QLabel* legalText_;
};
