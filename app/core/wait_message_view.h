#pragma once
// The modeless wait message as the core sees it: shown and hidden through
// the core, made by the window side.
#include <string>

class WaitMessageView {
public:
    virtual ~WaitMessageView() = default;
    virtual void ShowMessage(const std::u16string& text, const std::u16string& caption) = 0;
    virtual void HideMessage() = 0;
};
