// The Camera Link serial setup library's module object and static objects,
// constructed in this order when the library is loaded.
#include "clsetup/brevik_module.h"

#include "platform/language.h"
#include "platform/text.h"

namespace brevik {

int32_t LanguageIndex = 0;
CLSettingParaW LastSelectSetting = {};

void ApplyLanguageRule(const char16_t* iniPath) {
    LanguageIndex = platform::LanguageIndexForIniFile(iniPath ? platform::Utf16ToUtf8(iniPath) : std::string());
}

namespace {

// Base of every library's module object; empty in this library.
class clDLL {
public:
    virtual ~clDLL() = default;
};

class CBrevikApp : public clDLL {
public:
    CBrevikApp() { InitInstance(); }

private:
    void InitInstance() {
        ApplyLanguageRule(nullptr);
        LastSelectSetting = CLSettingParaW{};
    }
};

CBrevikApp theApp;

}  // namespace

clCLSerDLLMgr theDLLMgr;

}  // namespace brevik
