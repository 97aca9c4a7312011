#pragma once
// Process-wide state of the library.
#include <cstdint>

#include "clsetup/brevik.h"
#include "clsetup/dll_registry.h"

namespace brevik {

// Language of the library's texts: 0 Japanese, 1 English.
extern int32_t LanguageIndex;
// The setting confirmed by the last settings dialog that ended with OK.
extern CLSettingParaW LastSelectSetting;
extern clCLSerDLLMgr theDLLMgr;

// The language rule: "Force English" of [Internationalize] in iniPath (none
// when null) or a non-Japanese interface gives English.
void ApplyLanguageRule(const char16_t* iniPath);

}  // namespace brevik
