#pragma once
// Thin stand-ins for the console page and the About box until they exist:
// the names, controls and operations the main window uses.
#include <QDialog>
#include <QPlainTextEdit>
#include <cstdint>
#include <string>
#include <vector>

#include "app/pages/cam_page_base.h"
#include "app/pages/console_host.h"

class CConsoleEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    int AddText(const char16_t* text, size_t count);
    int Clear();
};

class CCamPage_Console : public clCamPageBase {
public:
    CCamPage_Console();
    void ApplyCamera() override;
    void InitPage() override {}
    int32_t UpdateControlState(intptr_t wParam, intptr_t lParam) override;
    void FocusInput();

    CConsoleEdit* Output;

private:
    void OnSend();
};

class CAboutDlg : public QDialog {
public:
    CAboutDlg(std::vector<std::string> interfaceNames, std::string programFile = {},
              QWidget* parent = nullptr);
};
