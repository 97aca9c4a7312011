/*
 * Moves the Camera Link settings between an INI file and the records, and builds the port name
 * under which a rate is filed. Path and index live in a section the caller names, while the rate
 * lives in a section named after the port. Since that name leaves out the folder, libraries with
 * the same file name in different folders share one rate per index. Paths are UTF-8 in the file
 * and UTF-16 in CLSettingParaW, and are converted on the way.
 */
#include "clsetup/cl_settings.h"

#include <algorithm>

#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace brevik {
namespace {

constexpr const char* kKeyDllPath = "CameraLink DLL";
constexpr const char* kKeySerialIndex = "CameraLink Serial Index";
constexpr const char* kKeyRate = "CL V1.1 Bits per Second";
constexpr size_t kMaxStemUnits = 255;

template <class Ch>
std::basic_string<Ch> FieldTextOf(const Ch* field) {
    const Ch* end = std::find(field, field + kClDllPathUnits, Ch(0));
    return std::basic_string<Ch>(field, end);
}

template <class Ch>
std::basic_string<Ch> PortNameOf(std::basic_string_view<Ch> dllPath, int32_t serialIndex) {
    if (serialIndex < 0) return {};
    std::basic_string_view<Ch> name = dllPath;
    // The folder goes first, so that a dot in a folder name is not taken for the extension. Only
    // the last extension is dropped: "/opt/v1.2/libabc.so.2" with index 3 becomes "libabc.so.2",
    // then "libabc.so", and ends as "libabc.so_dll_03". A name without a dot stays whole, and
    // index 120 gives "_dll_120".
    if (size_t slash = name.rfind(Ch('/')); slash != name.npos) name.remove_prefix(slash + 1);
    if (size_t dot = name.rfind(Ch('.')); dot != name.npos) name = name.substr(0, dot);
    std::basic_string<Ch> result(name.substr(0, kMaxStemUnits));
    for (char c : platform::StrPrintf("_dll_%02d", serialIndex)) result += Ch(c);
    return result;
}

}  // namespace

std::u16string FieldText(const char16_t (&field)[kClDllPathUnits]) { return FieldTextOf(field); }
std::string FieldText(const char (&field)[kClDllPathUnits]) { return FieldTextOf(field); }

void SetField(char16_t (&field)[kClDllPathUnits], std::u16string_view text) {
    // Clearing the whole array also removes what a longer earlier text left behind the new one.
    std::fill(std::begin(field), std::end(field), u'\0');
    text = text.substr(0, kClDllPathUnits - 1);
    std::copy(text.begin(), text.end(), field);
}

void SetField(char (&field)[kClDllPathUnits], std::string_view text) {
    std::fill(std::begin(field), std::end(field), '\0');
    const std::string_view cut = platform::CutUtf8(text, kClDllPathUnits - 1);
    std::copy(cut.begin(), cut.end(), field);
}

void ReadCLSettingPara(const std::string& iniPath, const std::string& section,
                       CLSettingParaW& out) {
    out = CLSettingParaW{};
    SetField(out.DllPath, platform::Utf8ToUtf16(platform::IniReadString(
                              iniPath, section, kKeyDllPath, "", kClDllPathUnits)));
    out.SerialIndex = static_cast<int32_t>(platform::IniReadInt(iniPath, section, kKeySerialIndex, 0));
}

void WriteCLSettingPara(const std::string& iniPath, const std::string& section,
                        std::u16string_view dllPath, int32_t serialIndex) {
    platform::IniWriteString(iniPath, section, kKeyDllPath, platform::Utf16ToUtf8(dllPath));
    platform::IniWriteInt(iniPath, section, kKeySerialIndex, serialIndex);
}

int32_t ReadCLSerRate(const std::string& iniPath, const std::string& portName) {
    return static_cast<int32_t>(
        platform::IniReadInt(iniPath, portName, kKeyRate, kDefaultBitsPerSecond));
}

void WriteCLSerRate(const std::string& iniPath, const std::string& portName,
                    int32_t bitsPerSecond) {
    platform::IniWriteInt(iniPath, portName, kKeyRate, bitsPerSecond);
}

std::u16string GenerateCLPortName(std::u16string_view dllPath, int32_t serialIndex) {
    return PortNameOf(dllPath, serialIndex);
}

std::string GenerateCLPortName(std::string_view dllPath, int32_t serialIndex) {
    return PortNameOf(dllPath, serialIndex);
}

}  // namespace brevik
