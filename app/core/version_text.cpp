/*
 * Turns version records into display text. The three public functions share one number format, but
 * each treats a missing record in its own way: empty text, zeros or unchanged arguments.
 */
#include "app/core/version_text.h"

#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/version_record.h"

namespace {

std::string VersionNumbers(const platform::VersionInfo& info) {
    // The second and third numbers run together: 2.5.7 prints as 2.57.
    return platform::StrPrintf("Ver.%d.%d%d", info.numbers[0], info.numbers[1], info.numbers[2]);
}

}  // namespace

std::string VersionSuffix(const std::string& path) {
    const auto info = platform::ReadVersionRecord(path);
    return info ? " " + VersionNumbers(*info) : std::string();
}

std::string GetFileVersionText(const std::string& path) {
    // A default VersionInfo supplies the zeros, so Foo.so without a record gives "Foo Ver.0.00".
    const platform::VersionInfo info = platform::ReadVersionRecord(path).value_or(platform::VersionInfo{});
    return platform::FileStemOf(path) + " " + VersionNumbers(info);
}

void GetAppVersionText(std::string& version, std::string& legalText) {
    const auto info = platform::ReadVersionRecord(platform::ProgramFilePath());
    if (!info) return;
    version = info->description + " " + VersionNumbers(*info);
    legalText = info->legal;
}
