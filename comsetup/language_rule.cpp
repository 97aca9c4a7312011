#include "language_rule.h"

#include "platform/ini.h"
#include "platform/language.h"

namespace parvex {

int32_t LanguageIndex = 1;

void ApplyLanguageRule(const std::string* iniFile) {
    const uint32_t forceEnglish =
        iniFile == nullptr ? 0 : platform::IniReadInt(*iniFile, "Internationalize", "Force English", 0);
    LanguageIndex = platform::LanguageIndexFor(forceEnglish != 0);
}

}  // namespace parvex
