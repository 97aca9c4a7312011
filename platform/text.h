#pragma once
// Text encodings. Inside a module, logic holds text as UTF-8 std::string;
// anything that crosses a UTF-16 interface is char16_t.
#include <string>
#include <string_view>

namespace platform {

std::u16string Utf8ToUtf16(std::string_view utf8);   // invalid bytes become U+FFFD
std::string Utf16ToUtf8(std::u16string_view utf16);  // lone surrogates become U+FFFD
std::u16string Utf16FromNullable(const char16_t* text);  // null gives empty
size_t Utf16Length(const char16_t* text);                // null gives 0

bool IsValidUtf8(std::string_view bytes);
// Text read from a file: valid UTF-8 is kept, anything else is taken as CP932
// (files made on Japanese Windows systems) and converted to UTF-8.
std::string DecodeFileText(std::string_view bytes);
// The first maxBytes of a text read from a file, decoded as DecodeFileText
// does. When the text was longer, bytes holds at least one byte past
// maxBytes, and the encoding is decided on the kept bytes: UTF-8 up to a
// character that crosses the cut is cut before that character; anything
// else is CP932, cut before a double-byte character that crosses it.
std::string DecodeFileTextStart(std::string_view bytes, size_t maxBytes);
// Skips a leading UTF-8 byte-order mark.
std::string_view SkipUtf8Bom(std::string_view bytes);

// UTF-16 to the narrow encoding of the system (UTF-8), up to the first NUL.
// A null text gives an empty result.
void WideToMultiByteString(const char16_t* text, std::string& out);
// The narrow encoding of the system (UTF-8) to UTF-16, up to the first NUL.
// A null text gives an empty result.
void MultiByteToWideString(const char* text, std::u16string& out);

// UTF-8 text cut to at most maxBytes, never inside a character.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);
// Cuts UTF-8 text so that it holds at most maxUnits UTF-16 code units,
// never splitting a character.
std::string CutToUtf16Units(std::string_view utf8, size_t maxUnits);

// ASCII-only case handling; never the process locale.
char AsciiLower(char c);
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string_view TrimBlanks(std::string_view s);  // blanks and tabs at both ends

}  // namespace platform
