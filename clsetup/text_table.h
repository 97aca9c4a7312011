#pragma once
// The library's bilingual texts, chosen by LanguageIndex.
#include <QString>

#include "uikit/text_table.h"

namespace brevik {

constexpr int kTextCount = 26;
extern const uikit::TextPair TextTable[kTextCount];

// Text n in the library's current language.
QString Text(int n);

}  // namespace brevik
