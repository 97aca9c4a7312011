#pragma once
// The language of the library's texts.
#include <cstdint>
#include <string>

namespace parvex {

// 0 Japanese, 1 English; the column of the text table.
extern int32_t LanguageIndex;

// English unless the user's interface is Japanese and "Force English" of
// [Internationalize] in the INI file is 0 or absent. A null path reads no file.
void ApplyLanguageRule(const std::string* iniFile);

}  // namespace parvex
