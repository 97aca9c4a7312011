#pragma once
// Private-profile INI files: sections and keys compared ASCII
// case-insensitively, first match wins; values after the first '=', blanks
// trimmed, one pair of enclosing quotes removed; ';' lines and lines without
// '=' ignored. Names given by callers are trimmed the same way; an empty
// section finds nothing. Only regular files of at most 16 MB are read; any
// other counts as unreadable. Reads never create a file. Writes keep every
// other byte, replace the file atomically (temporary file and rename, through
// a symbolic link to its target) and hold a lock file beside it (".<name>.lock")
// so that writers in several processes never lose each other's keys.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// A parsed copy of one INI file, for callers that read many keys at once.
class IniDocument {
public:
    // Missing or unreadable file: an empty document.
    static IniDocument Load(const std::string& path);
    static IniDocument Parse(std::string_view bytes);

    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    // capacity in UTF-16 units including the terminator, as a fixed buffer
    // of that size would hold (the text is cut to capacity - 1 units);
    // 0 means no limit.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view def, size_t capacity = 0) const;
    // Blanks, sign, 0x hex or decimal digits up to the first other
    // character; no digits give 0; the value is kept modulo 2^32.
    uint32_t GetInt(std::string_view section, std::string_view key, int32_t def) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Section* FindSection(std::string_view section) const;
    const Entry* FindEntry(std::string_view section, std::string_view key) const;
    std::vector<Section> sections_;
    // Section and key, lowercased, to the entry that wins: each lookup is
    // one search, however many keys the file holds.
    std::unordered_map<std::string, std::pair<size_t, size_t>> index_;
};

std::string IniReadString(const std::string& path, std::string_view section,
                          std::string_view key, std::string_view def, size_t capacity = 0);
uint32_t IniReadInt(const std::string& path, std::string_view section,
                    std::string_view key, int32_t def);
// false when refused (empty path or section; CR or LF in any name or value;
// '=' in the key; ']' in the section), when the file exists but can't be read
// (nothing is written then) or when it can't be written.
bool IniWriteString(const std::string& path, std::string_view section,
                    std::string_view key, std::string_view value);
bool IniWriteInt(const std::string& path, std::string_view section,
                 std::string_view key, int32_t value);

}  // namespace platform
