#pragma once
// The console tab: the raw view of the command channel (every line sent and
// every byte received, appended by the main window), an input line whose
// text is sent as typed with a carriage return, Send and Clear.
#include "app/pages/cam_page_base.h"

class CConsoleEdit;
class QLineEdit;
class clConsoleHost;

class CCamPage_Console : public clCamPageBase {
    Q_OBJECT

public:
    // The engine takes 500 units with the carriage return.
    static constexpr int kMaxInputLength = 499;
    static constexpr int32_t kWrapColumns = 78;

    explicit CCamPage_Console(QWidget* parent = nullptr);

    // Fixed font, the output's wrap and row limit ("Console Rows" of the
    // main window), captions, the always-ticked Append CR box.
    void InitPage() override;
    // The console binds no camera items.
    void ApplyCamera() override;
    // Input line and Send only while the main window is connected and idle.
    int32_t UpdateControlState(intptr_t wParam, intptr_t lParam) override;

    // Sends the input line through the main window; an empty line sends
    // nothing and puts the focus on the input line. The text stays.
    void OnSend();
    // Empties the output; the engine is not touched.
    void OnClear();
    // Puts the focus on the input line with its text selected, so the
    // operator may type over it or send it again (after a command's end);
    // only while the console is in view.
    void FocusInput();

    CConsoleEdit* Output;

private:
    clConsoleHost* Host() const;

    QLineEdit* input_;
};
