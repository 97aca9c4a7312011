#pragma once
// The user's interface language and the shared language rule.
#include <string>

namespace platform {

constexpr int kLangJapanese = 1041;
constexpr int kLangEnglish = 1033;

// First of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that is set and not C/POSIX:
// Japanese when it starts with "ja", else English.
int UserUiLanguage();
// 0 Japanese, 1 English: English when forceEnglish or the interface is not Japanese.
int LanguageIndexFor(bool forceEnglish);
// The rule with "Force English" of [Internationalize] read from an INI file;
// an empty path reads no file.
int LanguageIndexForIniFile(const std::string& iniPath);

}  // namespace platform
