// The exported functions of libBrevik.so. W forms take UTF-16 text, A forms
// UTF-8 text, which they convert and hand to the W form's work.
#include <algorithm>
#include <string>

#include "clsetup/brevik.h"
#include "clsetup/brevik_module.h"
#include "clsetup/cl_settings.h"
#include "clsetup/settings_dialog_run.h"
#include "platform/text.h"

using brevik::FieldText;
using platform::Utf16ToUtf8;

namespace {

std::u16string Wide(const char* text) {
    std::u16string out;
    platform::MultiByteToWideString(text, out);
    return out;
}

// A null pointer must not reach this, since building the string_view reads up to the ending zero;
// the W forms test their pointers first.
std::string Narrow(std::u16string_view text) { return Utf16ToUtf8(text); }

}  // namespace

extern "C" {

BRVK_API void BrvkInitW(const char16_t* iniPath) { brevik::ApplyLanguageRule(iniPath); }

// The temporary string lives until the full expression ends, so its pointer stays valid throughout
// the W call. The other A forms rely on the same rule.
BRVK_API void BrvkInitA(const char* iniPath) { BrvkInitW(Wide(iniPath).c_str()); }

BRVK_API int32_t BrvkLoadCLSettingParaW(const char16_t* iniPath, const char16_t* section,
                                        CLSettingParaW* out) {
    if (!out || !iniPath || !section) return 1;
    brevik::ReadCLSettingPara(Narrow(iniPath), Narrow(section), *out);
    return 0;
}

BRVK_API int32_t BrvkLoadCLSettingParaA(const char* iniPath, const char* section,
                                        CLSettingParaA* out) {
    // Null arguments give 3 here but 1 in the W form; saving differs in the same way.
    if (!iniPath || !section || !out) return 3;
    // Needs no initialiser, because ReadCLSettingPara resets the record before filling it.
    CLSettingParaW wide;
    brevik::ReadCLSettingPara(Narrow(Wide(iniPath)), Narrow(Wide(section)), wide);
    // The field counts bytes here, so a path that fits in UTF-16 may be cut: 200 two-byte
    // characters take 400 bytes, of which 129 characters (258 bytes) fit before the ending zero.
    brevik::SetField(out->DllPath, Narrow(FieldText(wide.DllPath)));
    out->SerialIndex = wide.SerialIndex;
    return 0;
}

BRVK_API int32_t BrvkSaveCLSettingParaW(const char16_t* iniPath, const char16_t* section,
                                        const CLSettingParaW* in) {
    if (!in || !iniPath || !section) return 1;
    brevik::WriteCLSettingPara(Narrow(iniPath), Narrow(section), FieldText(in->DllPath),
                               in->SerialIndex);
    return 0;
}

BRVK_API int32_t BrvkSaveCLSettingParaA(const char* iniPath, const char* section,
                                        const CLSettingParaA* in) {
    if (!iniPath || !section || !in) return 3;
    // FieldText comes first because Wide needs an ending zero, which a completely filled field
    // would not have.
    brevik::WriteCLSettingPara(Narrow(Wide(iniPath)), Narrow(Wide(section)),
                               Wide(FieldText(in->DllPath).c_str()), in->SerialIndex);
    return 0;
}

BRVK_API int32_t BrvkGenerateCLPortNameW(const char16_t* dllPath, int32_t serialIndex,
                                         char16_t* out, int32_t capacity) {
    // capacity includes the ending zero, so 1 is the least that works and yields an empty string.
    // The test also keeps capacity - 1 from going negative before it becomes a size.
    if (!dllPath || !out || serialIndex < 0 || capacity < 1) return 1;
    std::u16string name = brevik::GenerateCLPortName(std::u16string_view(dllPath), serialIndex);
    // With capacity 8, "libabc_dll_00" is cut to "libabc_" plus the zero, and the result is still
    // 0. The fill covers all of capacity, so out must really be that large.
    std::u16string_view cut = std::u16string_view(name).substr(0, capacity - 1);
    std::fill(out, out + capacity, u'\0');
    std::copy(cut.begin(), cut.end(), out);
    return 0;
}

BRVK_API int32_t BrvkGenerateCLPortNameA(const char* dllPath, int32_t serialIndex, char* out,
                                         int32_t capacity) {
    if (!dllPath || !out || serialIndex < 0 || capacity < 1) return 1;
    std::string name = brevik::GenerateCLPortName(std::string_view(dllPath), serialIndex);
    // Here capacity counts bytes, and the cut is made so that no UTF-8 character is split.
    const std::string_view cut = platform::CutUtf8(name, static_cast<size_t>(capacity - 1));
    std::fill(out, out + capacity, '\0');
    std::copy(cut.begin(), cut.end(), out);
    return 0;
}

BRVK_API int32_t BrvkLoadCLSerParaW(const char16_t* iniPath, const char16_t* portName,
                                    CLSerPara* out) {
    if (!iniPath || !out) return 3;
    // A missing port name is reported as 3, yet the default rate is set, so the caller has a
    // usable value either way. With a null iniPath, out is left untouched.
    if (!portName) {
        out->BitsPerSecond = brevik::kDefaultBitsPerSecond;
        return 3;
    }
    out->BitsPerSecond = brevik::ReadCLSerRate(Narrow(iniPath), Narrow(portName));
    return 0;
}

BRVK_API int32_t BrvkLoadCLSerParaA(const char* iniPath, const char* portName, CLSerPara* out) {
    // Only out is tested here: c_str() never returns null, so the W form's null cases for the path
    // and the port name do not arise from this call.
    if (!out) return 3;
    return BrvkLoadCLSerParaW(Wide(iniPath).c_str(), Wide(portName).c_str(), out);
}

BRVK_API int32_t BrvkSaveCLSerParaW(const char16_t* iniPath, const char16_t* portName,
                                    const CLSerPara* in) {
    if (!iniPath || !portName || !in) return 3;
    brevik::WriteCLSerRate(Narrow(iniPath), Narrow(portName), in->BitsPerSecond);
    return 0;
}

BRVK_API int32_t BrvkSaveCLSerParaA(const char* iniPath, const char* portName,
                                    const CLSerPara* in) {
    if (!in) return 3;
    return BrvkSaveCLSerParaW(Wide(iniPath).c_str(), Wide(portName).c_str(), in);
}

// The return value tells only whether the arguments were accepted; how the dialog ended is in
// *dlgResult, which is set for every ending.
BRVK_API int32_t BrvkSettingDlgExW(const char16_t* iniPath, const char16_t* section,
                                   const CLSettingParaW* current, CLSerPara* io,
                                   intptr_t* dlgResult, int32_t lockPort) {
    if (!iniPath || !section || !current || !io || !dlgResult) return 3;
    brevik::SettingDialogOutcome outcome = brevik::RunSettingDialog(
        iniPath, section, *current, io->BitsPerSecond, lockPort);
    *dlgResult = outcome.endCode;
    // Any other ending leaves the caller's rate and the last selection alone, even if Browse
    // changed the dialog's own rate meanwhile.
    if (outcome.endCode == brevik::kEndOk) {
        io->BitsPerSecond = outcome.bitsPerSecond;
        // current is const, so the chosen path and index are not returned through it; the caller
        // fetches them with BrvkGetLastSelectW or its A form.
        brevik::LastSelectSetting = outcome.setting;
    }
    return 0;
}

BRVK_API int32_t BrvkSettingDlgExA(const char* iniPath, const char* section,
                                   const CLSettingParaA* current, CLSerPara* io,
                                   intptr_t* dlgResult, int32_t lockPort) {
    if (!iniPath || !section || !current || !io || !dlgResult) return 3;
    CLSettingParaW wide;
    brevik::SetField(wide.DllPath, Wide(FieldText(current->DllPath).c_str()));
    wide.SerialIndex = current->SerialIndex;
    return BrvkSettingDlgExW(Wide(iniPath).c_str(), Wide(section).c_str(), &wide, io, dlgResult,
                             lockPort);
}

BRVK_API int32_t BrvkGetLastSelectW(CLSettingParaW* out) {
    if (!out) return 3;
    *out = brevik::LastSelectSetting;
    return 0;
}

BRVK_API int32_t BrvkGetLastSelectA(CLSettingParaA* out) {
    if (!out) return 3;
    *out = CLSettingParaA{};
    // The UTF-8 path is subject to the same byte limit as in BrvkLoadCLSettingParaA.
    brevik::SetField(out->DllPath, Narrow(FieldText(brevik::LastSelectSetting.DllPath)));
    out->SerialIndex = brevik::LastSelectSetting.SerialIndex;
    return 0;
}

// The record belongs to the registry and stays there until the registry is destroyed, so the
// caller must not free it. Asking again for the same path returns the same pointer.
BRVK_API clCLSerDLLStat* BrvkGetDLLStatW(const char16_t* dllPath) {
    return brevik::theDLLMgr.GetDLLStat(dllPath);
}

BRVK_API clCLSerDLLStat* BrvkGetDLLStatA(const char* dllPath) {
    return BrvkGetDLLStatW(Wide(dllPath).c_str());
}

// The null that BrvkGetDLLStatW returns for an unusable library can be passed on here and gives 3.
BRVK_API int32_t BrvkSafeSerialInit(clCLSerDLLStat* dll, uint32_t serialIndex, void** serialRef,
                                    int32_t* clResult) {
    return brevik::SafeSerialInit(dll, serialIndex, serialRef, clResult);
}

// Each successful BrvkSafeSerialInit needs one close with the reference it returned, since the
// open count keeps the library loaded.
BRVK_API void BrvkSafeSerialClose(clCLSerDLLStat* dll, void* serialRef) {
    brevik::SafeSerialClose(dll, serialRef);
}

}  // extern "C"
