#pragma once
// Thin stand-ins for the camera pages, the console page and the About box
// until they exist: the names, controls and operations the main window uses.
#include <QDialog>
#include <QPlainTextEdit>
#include <cstdint>
#include <string>
#include <vector>

#include "app/controls/tab_page.h"
#include "app/pages/console_host.h"

class clEachCamera;

class clCamPageBase : public TabPage {
public:
    using TabPage::TabPage;
    virtual void ApplyCamera() = 0;
    virtual void InitPage() = 0;
    virtual int32_t UpdateControlState(intptr_t wParam, intptr_t lParam) = 0;
    bool OnInitDialog() override;
    bool OnSetActive() override;

    clEachCamera* Camera = nullptr;
    clPageHost* MainDlg = nullptr;
};

class CCamPage_LMPanel1 : public clCamPageBase {
public:
    void ApplyCamera() override {}
    void InitPage() override {}
    int32_t UpdateControlState(intptr_t, intptr_t) override { return 0; }
};

class CCamPage_LMPanel2 : public CCamPage_LMPanel1 {};
class CCamPage_CamMemory : public CCamPage_LMPanel1 {};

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
    CConsoleEdit* Output() const { return output_; }

private:
    void OnSend();
    CConsoleEdit* output_;
};

class CAboutDlg : public QDialog {
public:
    CAboutDlg(std::vector<std::string> interfaceNames, std::string programFile = {},
              QWidget* parent = nullptr);
};
