#pragma once
// Bilingual text tables: entry N holds {Japanese, English}; the language
// index (0 Japanese, 1 English) picks the column.
#include <QString>

namespace uikit {

using TextPair = const char16_t* const[2];

inline QString TableText(const TextPair* table, int entry, int languageIndex) {
    return QString::fromUtf16(table[entry][languageIndex == 0 ? 0 : 1]);
}

}  // namespace uikit
