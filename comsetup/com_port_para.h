#pragma once
// A COM port's parameters in one INI section of seven keys, and the line
// settings they give.
#include <string>

#include "parvex.h"

namespace parvex {

constexpr COMportPara kDefaultPara = {9600, 8, 0, 0, 0, 3072, 3072};

// Every field is set; absent keys give the defaults. Paths and names UTF-8.
void ReadCOMportPara(const std::string& iniFile, const std::string& section, COMportPara& para);
// The seven keys in record order; a failed write goes unnoticed.
void WriteCOMportPara(const std::string& iniFile, const std::string& section,
                      const COMportPara& para);
void SetupDeviceControl(const COMportPara& para, ParvexDeviceControl& control);

}  // namespace parvex
