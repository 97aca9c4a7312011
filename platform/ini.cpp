#include "platform/ini.h"

#include "platform/files.h"
#include "platform/text.h"

namespace platform {

namespace {

// One physical line of the file: its raw bytes (without line end) and where
// it sits, so that a write can keep every other byte.
struct RawLine {
    size_t begin = 0;     // offset of the first byte
    size_t end = 0;       // offset after the text (before CR/LF)
    size_t next = 0;      // offset of the next line
    std::string text;     // decoded (UTF-8) text
};

std::vector<RawLine> SplitLines(std::string_view bytes, size_t offset) {
    std::vector<RawLine> lines;
    size_t i = offset;
    while (i < bytes.size()) {
        RawLine line;
        line.begin = i;
        size_t e = i;
        while (e < bytes.size() && bytes[e] != '\n' && bytes[e] != '\r') ++e;
        line.end = e;
        if (e < bytes.size() && bytes[e] == '\r') ++e;
        if (e < bytes.size() && bytes[e] == '\n') ++e;
        line.next = e;
        line.text = DecodeFileText(bytes.substr(line.begin, line.end - line.begin));
        lines.push_back(std::move(line));
        i = e;
    }
    return lines;
}

size_t BomLength(std::string_view bytes) { return bytes.size() - SkipUtf8Bom(bytes).size(); }

// "[name]" gives true and the trimmed name.
bool SectionName(std::string_view line, std::string& name) {
    const std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() != '[') return false;
    const size_t close = t.find(']');
    name = std::string(TrimBlanks(close == std::string_view::npos ? t.substr(1) : t.substr(1, close - 1)));
    return true;
}

// "key=value" gives true with the trimmed key and value (quotes removed).
bool KeyValue(std::string_view line, std::string& key, std::string& value) {
    const std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() == ';') return false;
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) return false;
    key = std::string(TrimBlanks(t.substr(0, eq)));
    std::string_view v = TrimBlanks(t.substr(eq + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    value = std::string(v);
    return true;
}

uint32_t ParseIniInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    uint32_t value = 0;  // kept modulo 2^32
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        value = value * base + d;
    }
    return negative ? 0u - value : value;
}

// Names hold no line break, so one joins section and key unambiguously.
std::string IndexKey(std::string_view section, std::string_view key) {
    std::string k;
    k.reserve(section.size() + 1 + key.size());
    for (const char c : section) k += AsciiLower(c);
    k += '\n';
    for (const char c : key) k += AsciiLower(c);
    return k;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Settings files are small; anything beyond this is no settings file.
constexpr size_t kMaxIniBytes = 16u << 20;

// Reads the file for an update: a missing file is empty (it is created), an
// unreadable one fails, so that what it holds is never overwritten.
bool ReadForUpdate(const std::string& path, std::string& bytes) {
    return ReadRegularFile(path, bytes, kMaxIniBytes) != FileRead::Failed;
}

}  // namespace

IniDocument IniDocument::Load(const std::string& path) {
    std::string bytes;
    if (ReadRegularFile(path, bytes, kMaxIniBytes) != FileRead::Done) return IniDocument();
    return Parse(bytes);
}

IniDocument IniDocument::Parse(std::string_view bytes) {
    IniDocument doc;
    Section* current = nullptr;
    for (const RawLine& line : SplitLines(bytes, BomLength(bytes))) {
        std::string name, key, value;
        if (SectionName(line.text, name)) {
            doc.sections_.push_back(Section{std::move(name), {}});
            current = &doc.sections_.back();
        } else if (current && KeyValue(line.text, key, value)) {
            current->entries.push_back(Entry{std::move(key), std::move(value)});
        }
    }
    // Sections of one name may repeat: the first holding the key wins.
    for (size_t s = 0; s < doc.sections_.size(); ++s)
        for (size_t e = 0; e < doc.sections_[s].entries.size(); ++e)
            doc.index_.try_emplace(IndexKey(doc.sections_[s].name, doc.sections_[s].entries[e].key), s, e);
    return doc;
}

const IniDocument::Section* IniDocument::FindSection(std::string_view section) const {
    section = TrimBlanks(section);
    if (section.empty()) return nullptr;
    for (const Section& s : sections_)
        if (EqualsNoCase(s.name, section)) return &s;
    return nullptr;
}

const IniDocument::Entry* IniDocument::FindEntry(std::string_view section, std::string_view key) const {
    // Names are trimmed as the file's names are; an empty section is none.
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (section.empty()) return nullptr;
    // Sections of one name may repeat: the index keeps the first holding the key.
    const auto it = index_.find(IndexKey(section, key));
    return it == index_.end() ? nullptr : &sections_[it->second.first].entries[it->second.second];
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

bool IniDocument::HasKey(std::string_view section, std::string_view key) const {
    return FindEntry(section, key) != nullptr;
}

std::string IniDocument::GetString(std::string_view section, std::string_view key,
                                   std::string_view def, size_t capacity) const {
    const Entry* e = FindEntry(section, key);
    const std::string_view value = e ? std::string_view(e->value) : def;
    if (capacity == 0) return std::string(value);
    return CutToUtf16Units(value, capacity - 1);
}

uint32_t IniDocument::GetInt(std::string_view section, std::string_view key, int32_t def) const {
    const Entry* e = FindEntry(section, key);
    return e ? ParseIniInt(e->value) : static_cast<uint32_t>(def);
}

std::string IniReadString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view def, size_t capacity) {
    return IniDocument::Load(path).GetString(section, key, def, capacity);
}

uint32_t IniReadInt(const std::string& path, std::string_view section, std::string_view key,
                    int32_t def) {
    return IniDocument::Load(path).GetInt(section, key, def);
}

bool IniWriteString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) {
    // The names that a read finds: trimmed, as in the file.
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (path.empty() || section.empty() || key.empty()) return false;
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
    if (key.find('=') != std::string_view::npos || section.find(']') != std::string_view::npos)
        return false;
    if (key.front() == ';' || key.front() == '[') return false;

    // No lock file beside a device or a FIFO.
    if (!IsRegularFileOrMissing(path)) return false;
    // Another process may update the file at the same time.
    const FileLock lock(path);
    std::string bytes;
    if (!lock.Held() || !ReadForUpdate(path, bytes)) return false;
    const std::vector<RawLine> lines = SplitLines(bytes, BomLength(bytes));
    const std::string entry = std::string(key) + "=" + std::string(value);

    // Find the first section of that name, the key's line in it and the end
    // of its last non-empty line.
    bool inSection = false;
    bool found = false;
    size_t insertAt = 0;
    for (const RawLine& line : lines) {
        std::string name, k, v;
        if (SectionName(line.text, name)) {
            if (found) break;
            inSection = EqualsNoCase(name, section);
            if (inSection) {
                found = true;
                insertAt = line.next;
            }
            continue;
        }
        if (!inSection) continue;
        if (KeyValue(line.text, k, v) && EqualsNoCase(k, key)) {
            bytes.replace(line.begin, line.end - line.begin, entry);
            return WriteFileAtomic(path, bytes);
        }
        if (!TrimBlanks(line.text).empty()) insertAt = line.next;
    }
    if (found) {
        std::string add = entry + "\r\n";
        // The section's last line may lack its line end (end of file).
        if (insertAt > 0 && bytes[insertAt - 1] != '\n' && bytes[insertAt - 1] != '\r')
            add.insert(0, "\r\n");
        bytes.insert(insertAt, add);
        return WriteFileAtomic(path, bytes);
    }
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
    if (bytes.size() > BomLength(bytes)) bytes += "\r\n";
    bytes += "[" + std::string(section) + "]\r\n" + entry + "\r\n";
    return WriteFileAtomic(path, bytes);
}

bool IniWriteInt(const std::string& path, std::string_view section, std::string_view key,
                 int32_t value) {
    return IniWriteString(path, section, key, std::to_string(value));
}

}  // namespace platform
