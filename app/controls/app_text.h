#pragma once
// Text N of the program's table in the language in force, for windows.
#include <QString>

#include "app/texts/text_table.h"
#include "uikit/text_table.h"

inline QString AppText(int entry) { return uikit::TableText(TextTable, entry, LanguageIndex); }
