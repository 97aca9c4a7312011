#pragma once
// The program's bilingual texts: entry N is {Japanese, English}; the column
// is LanguageIndex (0 Japanese, 1 English), set once at start.
#include <cstdint>

constexpr int kTextTableSize = 143;
extern const char16_t* const TextTable[kTextTableSize][2];
extern int32_t LanguageIndex;
