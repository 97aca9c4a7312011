/*
 * Picks Japanese or English from the locale environment variables, and lets a flag, passed in or
 * read from an INI file, force English. The environment is read afresh whenever the flag doesn't
 * settle it.
 */
#include "platform/language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/ini.h"

namespace platform {

int UserUiLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value || std::strcmp(value, "C") == 0 || std::strcmp(value, "POSIX") == 0 ||
            std::strncmp(value, "C.", 2) == 0)
            continue;
        // The first usable variable decides alone: LANGUAGE=en with LANG=ja_JP.UTF-8 gives
        // English.
        return std::strncmp(value, "ja", 2) == 0 ? kLangJapanese : kLangEnglish;
    }
    return kLangEnglish;
}

int LanguageIndexFor(bool forceEnglish) {
    return (forceEnglish || UserUiLanguage() != kLangJapanese) ? 1 : 0;
}

int LanguageIndexForIniFile(const std::string& iniPath) {
    return LanguageIndexFor(!iniPath.empty() && IniReadInt(iniPath, "Internationalize", "Force English", 0) != 0);
}

}  // namespace platform
