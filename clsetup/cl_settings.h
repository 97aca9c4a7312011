#pragma once
// The Camera Link port's settings in the caller's INI file, its port name, and
// the fixed text fields of the shared records.
#include <cstdint>
#include <string>
#include <string_view>

#include "clsetup/brevik.h"

namespace brevik {

constexpr int32_t kDefaultBitsPerSecond = 9600;

// Text of a fixed field up to its first zero, never past the field's end.
std::u16string FieldText(const char16_t (&field)[kClDllPathUnits]);
std::string FieldText(const char (&field)[kClDllPathUnits]);
// Zero-fills the field and copies the text, cut so that a zero always ends it
// (UTF-8 text is cut before a whole character).
void SetField(char16_t (&field)[kClDllPathUnits], std::u16string_view text);
void SetField(char (&field)[kClDllPathUnits], std::string_view text);

// "CameraLink DLL" and "CameraLink Serial Index" of the section; the record
// is zeroed first (missing keys: empty path, index 0).
void ReadCLSettingPara(const std::string& iniPath, const std::string& section,
                       CLSettingParaW& out);
void WriteCLSettingPara(const std::string& iniPath, const std::string& section,
                        std::u16string_view dllPath, int32_t serialIndex);

// "CL V1.1 Bits per Second" in the section of the port name (9600 when missing).
int32_t ReadCLSerRate(const std::string& iniPath, const std::string& portName);
void WriteCLSerRate(const std::string& iniPath, const std::string& portName,
                    int32_t bitsPerSecond);

// The file name of dllPath without folder and extension (at most 255 units),
// "_dll_" and the index with at least two digits; empty for a negative index.
std::u16string GenerateCLPortName(std::u16string_view dllPath, int32_t serialIndex);
std::string GenerateCLPortName(std::string_view dllPath, int32_t serialIndex);

}  // namespace brevik
