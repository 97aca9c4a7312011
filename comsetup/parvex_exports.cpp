// The library's exported functions; nothing else is visible outside it.
#include <string>
#include <vector>

#include "com_port_para.h"
#include "language_rule.h"
#include "parvex.h"
#include "platform/text.h"
#include "port_list.h"
#include "result_codes.h"
#include "setting_dialog_run.h"

namespace {

using parvex::kDone;
using parvex::kMissingArgument;

// Serves the narrow and wide lists alike. The result points into the list's own string, without a
// copy, so it lasts only as long as that string stays unchanged.
template <class Text>
const typename Text::value_type* ElementAt(const std::vector<Text>& list, int index) {
    // The size is cast to int so that the comparison is signed. With 3 ports, 0 to 2 are accepted,
    // while -1 and 3 give null.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index].c_str();
}

std::string Utf8FromWide(const char16_t* text) {
    std::string out;
    platform::WideToMultiByteString(text, out);
    return out;
}

std::u16string WideFromUtf8(const char* text) {
    std::u16string out;
    platform::MultiByteToWideString(text, out);
    return out;
}

}  // namespace

// Null is passed on as null instead of being converted, which lets the language rule decide what a
// missing path means.
PARVEX_API void ParvexInitW(const char16_t* iniFile) {
    if (iniFile == nullptr) {
        parvex::ApplyLanguageRule(nullptr);
        return;
    }
    const std::string path = Utf8FromWide(iniFile);
    parvex::ApplyLanguageRule(&path);
}

PARVEX_API void ParvexInitA(const char* iniFile) {
    // c_str() is never null, so the wide form always takes its path branch from here. The
    // temporary string lives until the call returns.
    ParvexInitW(WideFromUtf8(iniFile).c_str());
}

PARVEX_API int ParvexGetIndexW(const char16_t* portName) {
    if (portName == nullptr) return -1;
    return parvex::FindPortIndex(portName);
}

PARVEX_API int ParvexGetIndexA(const char* portName) {
    // Null must be caught before the conversion; afterwards it would be looked up as an empty
    // name.
    if (portName == nullptr) return -1;
    return ParvexGetIndexW(WideFromUtf8(portName).c_str());
}

PARVEX_API int ParvexGetNumOfPorts(void) { return parvex::Ports().Count(); }

PARVEX_API const char16_t* ParvexGetPortNameW(int index) {
    return ElementAt(parvex::Ports().PortNameListW, index);
}
PARVEX_API const char* ParvexGetPortNameA(int index) {
    return ElementAt(parvex::Ports().PortNameListA, index);
}
PARVEX_API const char16_t* ParvexGetFileNameW(int index) {
    return ElementAt(parvex::Ports().FileNameListW, index);
}
PARVEX_API const char* ParvexGetFileNameA(int index) {
    return ElementAt(parvex::Ports().FileNameListA, index);
}
PARVEX_API const char16_t* ParvexGetDescriptionW(int index) {
    return ElementAt(parvex::Ports().DescriptionListW, index);
}
PARVEX_API const char* ParvexGetDescriptionA(int index) {
    return ElementAt(parvex::Ports().DescriptionListA, index);
}

PARVEX_API int ParvexLoadCOMportParaW(const char16_t* iniFile, const char16_t* section,
                                      COMportPara* para) {
    // The record is tested together with the path because the next branch writes to it. With a
    // null path the record stays untouched.
    if (iniFile == nullptr || para == nullptr) return kMissingArgument;
    // The caller gets a usable record along with the error code, so code 3 alone doesn't tell
    // whether the record was changed.
    if (section == nullptr) {
        *para = parvex::kDefaultPara;
        return kMissingArgument;
    }
    parvex::ReadCOMportPara(Utf8FromWide(iniFile), Utf8FromWide(section), *para);
    return kDone;
}

PARVEX_API int ParvexLoadCOMportParaA(const char* iniFile, const char* section, COMportPara* para) {
    // Only the record can be refused here. Null strings become empty ones, so the wide form's
    // branch for a null section is never reached this way.
    if (para == nullptr) return kMissingArgument;
    return ParvexLoadCOMportParaW(WideFromUtf8(iniFile).c_str(), WideFromUtf8(section).c_str(), para);
}

PARVEX_API int ParvexSaveCOMportParaW(const char16_t* iniFile, const char16_t* section,
                                      const COMportPara* para) {
    // All arguments are checked before the first key is written, so a refused call leaves the INI
    // file alone.
    if (iniFile == nullptr || section == nullptr || para == nullptr) return kMissingArgument;
    parvex::WriteCOMportPara(Utf8FromWide(iniFile), Utf8FromWide(section), *para);
    // WriteCOMportPara returns nothing, so this result means the arguments were accepted, not that
    // the values reached the file.
    return kDone;
}

PARVEX_API int ParvexSaveCOMportParaA(const char* iniFile, const char* section,
                                      const COMportPara* para) {
    if (para == nullptr) return kMissingArgument;
    return ParvexSaveCOMportParaW(WideFromUtf8(iniFile).c_str(), WideFromUtf8(section).c_str(), para);
}

PARVEX_API int ParvexSettingDlgExW(const char16_t* iniFile, const char16_t* section,
                                   const char16_t* currentPort, COMportPara* para,
                                   intptr_t* endCode, int lockPort) {
    // The function that runs the dialog is handed in as an argument, so SettingDlgEx itself is not
    // tied to ExecModal.
    return parvex::SettingDlgEx(iniFile, section, currentPort, para, endCode, lockPort,
                                parvex::ExecModal);
}

PARVEX_API int ParvexSettingDlgExA(const char* iniFile, const char* section,
                                   const char* currentPort, COMportPara* para,
                                   intptr_t* endCode, int lockPort) {
    // Unlike the load and save forms, this one refuses null strings. The test has to come first,
    // since the converted strings are never null and the wide form could no longer tell a missing
    // argument from an empty one.
    if (iniFile == nullptr || section == nullptr || currentPort == nullptr || para == nullptr ||
        endCode == nullptr) {
        return kMissingArgument;
    }
    return ParvexSettingDlgExW(WideFromUtf8(iniFile).c_str(), WideFromUtf8(section).c_str(),
                               WideFromUtf8(currentPort).c_str(), para, endCode, lockPort);
}

PARVEX_API int ParvexGetLastSelect(int* lastSelect) {
    if (lastSelect == nullptr) return kMissingArgument;
    *lastSelect = parvex::LastSelect;
    return kDone;
}

// The control record is both input and output: fill it from the device first, because DtrControl,
// and some flow fields depending on the chosen method, are left as they were.
PARVEX_API int ParvexSetupDCB(const COMportPara* para, ParvexDeviceControl* control) {
    if (para == nullptr || control == nullptr) return kMissingArgument;
    parvex::SetupDeviceControl(*para, *control);
    return kDone;
}

// Port indexes are positions in the list rebuilt here, so look them up again by name afterwards.
PARVEX_API void ParvexEnumerationPorts(void) { parvex::EnumeratePorts(); }
