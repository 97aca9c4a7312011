#pragma once
// Version texts formed from the version record of a file.
#include <string>

// " Ver.%d.%d%d" of the file's first three version numbers; empty without a record.
std::string VersionSuffix(const std::string& path);
// "<name without folder and extension> Ver.%d.%d%d" (Ver.0.00 without a record).
std::string GetFileVersionText(const std::string& path);
// Description + " Ver.%d.%d%d" and the legal notice of the program file;
// both left unchanged when the program has no record.
void GetAppVersionText(std::string& version, std::string& legalText);
