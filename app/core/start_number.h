#pragma once
// The start instance number of the command line: "-i<n>" or "/i <n>".
#include <cstdint>
#include <string>

// commandLine: the text after the program name (arguments joined by blanks).
// -1 when no start number is given.
int32_t ParseStartNumber(const std::string& commandLine);
