/*
 * Defines the text table and the language column, initially 1 (English).
 */
#include "app/core/text_table.h"
const char16_t* const TextTable[kTextTableSize][2] = {};
int32_t LanguageIndex = 1;
