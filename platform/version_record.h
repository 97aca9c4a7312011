#pragma once
// The version record each binary carries in an ELF section, and its reader.
#include <cstdint>
#include <optional>
#include <string>

#define LUMORA_VERSION_SECTION ".lumora_version"

namespace platform {

struct VersionRecordData {
    char magic[8];           // "LUMVER1"
    uint16_t numbers[4];     // major, minor, patch, build
    char description[120];   // UTF-8, zero-terminated
    char legal[120];         // UTF-8, zero-terminated
};

struct VersionInfo {
    uint16_t numbers[4] = {0, 0, 0, 0};
    std::string description;
    std::string legal;
};

// Reads the record from the file on disk (the file is not loaded).
// Empty when the file is no ELF64 file or has no valid record.
std::optional<VersionInfo> ReadVersionRecord(const std::string& path);

}  // namespace platform
