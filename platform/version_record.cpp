/*
 * Finds the version section in a 64-bit little-endian ELF file and copies its record into a
 * VersionInfo. It reads the header, the section table and the section names in that order, since
 * each step gives the offsets for the next. Any failed check gives an empty result.
 */
#include "platform/version_record.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace platform {

namespace {

// Reads size bytes at offset; false when the file is shorter.
bool ReadAt(std::ifstream& file, uint64_t offset, void* out, uint64_t size) {
    // Clearing the stream state keeps an earlier short read from making this seek and read fail.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<uint64_t>(file.gcount()) == size;
}

// A field that fills its array without a terminator is still read only to its end.
std::string FixedText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

std::optional<VersionInfo> ReadVersionRecord(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;

    Elf64_Ehdr header{};
    if (!ReadAt(file, 0, &header, sizeof header)) return std::nullopt;
    // These limits keep the section table at 4096 entries or fewer and make the name table's index
    // valid for the lookup below.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shnum == 0 || header.e_shnum > 4096 || header.e_shstrndx >= header.e_shnum)
        return std::nullopt;

    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadAt(file, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
        return std::nullopt;
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_size == 0 || names.sh_size > (1u << 20)) return std::nullopt;
    // The extra zero byte stops strcmp when the last name has no terminator.
    std::vector<char> nameTable(names.sh_size + 1, '\0');
    if (!ReadAt(file, names.sh_offset, nameTable.data(), names.sh_size)) return std::nullopt;

    for (const Elf64_Shdr& s : sections) {
        if (s.sh_name >= names.sh_size) continue;
        if (std::strcmp(nameTable.data() + s.sh_name, LUMORA_VERSION_SECTION) != 0) continue;
        // A NOBITS section occupies no bytes in the file. A larger section is accepted, and just
        // its beginning is read. The first section with this name decides: if it is unusable, no
        // later one is tried.
        if (s.sh_type == SHT_NOBITS || s.sh_size < sizeof(VersionRecordData)) return std::nullopt;
        VersionRecordData data{};
        if (!ReadAt(file, s.sh_offset, &data, sizeof data)) return std::nullopt;
        // Eight bytes include the terminating zero of the literal.
        if (std::memcmp(data.magic, "LUMVER1", 8) != 0) return std::nullopt;
        VersionInfo info;
        std::memcpy(info.numbers, data.numbers, sizeof info.numbers);
        info.description = FixedText(data.description, sizeof data.description);
        info.legal = FixedText(data.legal, sizeof data.legal);
        return info;
    }
    return std::nullopt;
}

}  // namespace platform
