/*
 * Sets the text language from an INI path, passing null on as empty.
 */
#include "language_rule.h"

#include "platform/language.h"

namespace parvex {

int32_t LanguageIndex = 1;

void ApplyLanguageRule(const std::string* iniFile) {
    LanguageIndex = platform::LanguageIndexForIniFile(iniFile ? *iniFile : std::string());
}

}  // namespace parvex
