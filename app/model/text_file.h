#pragma once
// Reading the text files of the camera side (Camera Setting Files, settings
// texts), which may come from a Windows system: a UTF-8 byte-order mark is
// skipped and a file that is not valid UTF-8 is taken as CP932.
#include <string>

// false when the file can't be read; text is then empty.
bool ReadDecodedTextFile(const std::string& path, std::string& text);
