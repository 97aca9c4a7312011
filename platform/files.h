#pragma once
// Whole-file reads and atomic whole-file writes.
#include <string>
#include <string_view>

namespace platform {

bool ReadWholeFile(const std::string& path, std::string& bytes);
// Writes a temporary file in the same folder, flushes it and renames it over
// path. false (and path untouched) on any failure.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// Appends in one write call (O_APPEND), creating the file if needed.
bool AppendToFile(const std::string& path, std::string_view bytes);
bool FileExists(const std::string& path);

}  // namespace platform
