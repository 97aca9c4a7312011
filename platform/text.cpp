/*
 * Converts text between UTF-8, UTF-16 and CP932, and cuts it without splitting a character.
 * DecodeOne serves the UTF-16 conversion, the validity check and the cut by UTF-16 units, so they
 * agree on what is invalid. File text is tested as UTF-8 first, by IsValidUtf8 or, for the start
 * of a longer text, by Utf8CutPoint; Cp932ToUtf8 takes what fails. No state is kept between calls.
 */
#include "platform/text.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at s[i]; advances i. Invalid input gives
// kReplacement and *ok = false.
char32_t DecodeOne(std::string_view s, size_t& i, bool* ok) {
    // The caller must ensure i < s.size() and set *ok to true beforehand. It is only ever cleared
    // here, so one flag can cover a whole text.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    char32_t cp;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        *ok = false;
        return kReplacement;
    }
    // Only the lead byte is skipped, so the bytes after it are tried again on their own: E3 82 at
    // the end of a text gives two replacements.
    if (i + static_cast<size_t>(extra) >= s.size()) {  // sequence cut short
        ++i;
        *ok = false;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            *ok = false;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80. Surrogates and
    // values above 0x10FFFF are no characters in UTF-8 either.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        *ok = false;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+3042 takes this branch and becomes E3 81 82.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp932ToUtf8(std::string_view bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    // Without a converter the bytes are returned unchanged, so the result may then not be UTF-8.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
    std::string out;
    // Half-width katakana grow from one byte to three, hence the factor.
    std::vector<char> buffer(bytes.size() * 3 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* o = buffer.data();
        size_t oLeft = buffer.size();
        const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        // iconv has moved in, inLeft and o even when it reports an error, so what it converted
        // before the bad byte is saved first.
        out.append(buffer.data(), o);
        if (r == static_cast<size_t>(-1)) {
            // A full buffer is no bad input: the next round starts with an empty buffer at the
            // position reached.
            if (errno == E2BIG) continue;
            // A byte CP932 does not know: keep going after it.
            AppendUtf8(out, kReplacement);
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Bytes of the UTF-8 character that lead begins; 0 when it begins none.
size_t Utf8LeadLength(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    if (b < 0x80) return 1;
    // C0 and C1 could begin only overlong forms, and bytes above F4 only values past 0x10FFFF, so
    // they count as no lead.
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// Where text cut after maxBytes (bytes holds more) ends as UTF-8: before
// the character that crosses the cut, or at the cut. npos when the kept
// bytes are no UTF-8 up to there. A character is at most 4 bytes long, so
// its start lies at most 3 bytes before the cut: CP932 text, made of bytes
// that look like UTF-8 continuations, is never stepped through.
size_t Utf8CutPoint(std::string_view bytes, size_t maxBytes) {
    // Reading the byte at maxBytes is what requires bytes to be longer than the cut.
    size_t start = maxBytes;
    while (start > 0 && maxBytes - start < 3 && IsUtf8Continuation(bytes[start])) --start;
    if (start < maxBytes) {
        const size_t length = Utf8LeadLength(bytes[start]);
        // The byte at the cut is a continuation, so the character found must reach past the cut.
        // With 254 letters, then C2 B1 B1 and a cut at 256, C2 ends its character exactly at 256;
        // the extra B1 belongs to nothing, so this is not UTF-8.
        if (length == 0 || start + length <= maxBytes) return std::string_view::npos;
    }
    return IsValidUtf8(bytes.substr(0, start)) ? start : std::string_view::npos;
}

bool IsCp932Lead(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// CP932 text cut to at most maxBytes, never inside a double-byte character.
std::string_view CutCp932(std::string_view bytes, size_t maxBytes) {
    // The walk goes forward from the beginning because a second byte can also lie in the lead
    // range, so looking back from the cut could not tell the two apart. After three letters,
    // double-byte characters reach 255; the next would end at 257, so a cut at 256 keeps 255
    // bytes.
    size_t end = 0;
    while (end < bytes.size()) {
        const size_t next = end + (IsCp932Lead(bytes[end]) ? 2 : 1);
        if (next > maxBytes) break;
        end = next;
    }
    return bytes.substr(0, end);
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // UTF-16 never needs more units than UTF-8 has bytes, so this is enough for the whole result.
    out.reserve(utf8.size());
    size_t i = 0;
    bool ok = true;
    while (i < utf8.size()) {
        const char32_t cp = DecodeOne(utf8, i, &ok);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        // A high surrogate is joined only with a low one right after it; otherwise it is replaced
        // alone and the next unit is handled by itself.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::u16string Utf16FromNullable(const char16_t* text) {
    return text ? std::u16string(text) : std::u16string();
}

size_t Utf16Length(const char16_t* text) {
    return text ? std::char_traits<char16_t>::length(text) : 0;
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    bool ok = true;
    while (i < bytes.size() && ok) DecodeOne(bytes, i, &ok);
    return ok;
}

std::string DecodeFileText(std::string_view bytes) {
    // CP932 bytes that also happen to form valid UTF-8 are kept as UTF-8.
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Cp932ToUtf8(bytes);
}

std::string DecodeFileTextStart(std::string_view bytes, size_t maxBytes) {
    if (bytes.size() <= maxBytes) return DecodeFileText(bytes);
    const size_t utf8End = Utf8CutPoint(bytes, maxBytes);
    if (utf8End != std::string_view::npos) return std::string(bytes.substr(0, utf8End));
    return Cp932ToUtf8(CutCp932(bytes, maxBytes));
}

std::string_view SkipUtf8Bom(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

void WideToMultiByteString(const char16_t* text, std::string& out) {
    out.clear();
    if (!text) return;
    out = Utf16ToUtf8(text);
}

void MultiByteToWideString(const char* text, std::u16string& out) {
    out.clear();
    if (!text) return;
    out = Utf8ToUtf16(text);
}

std::string_view CutUtf8(std::string_view text, size_t maxBytes) {
    // Past this check text[maxBytes] exists, so the loop below can start there. Cutting 61 C3 A9
    // at 2 finds A9, steps back to C3 and keeps one byte.
    if (text.size() <= maxBytes) return text;
    // Back off to the start of the character that was cut.
    size_t n = maxBytes;
    while (n > 0 && IsUtf8Continuation(text[n])) --n;
    return text.substr(0, n);
}

std::string CutToUtf16Units(std::string_view utf8, size_t maxUnits) {
    size_t units = 0;
    size_t i = 0;
    bool ok = true;
    while (i < utf8.size()) {
        size_t next = i;
        const char32_t cp = DecodeOne(utf8, next, &ok);
        // An invalid byte decodes to U+FFFD and counts as one unit, but the result keeps the
        // original byte because it is a slice of the input.
        const size_t need = cp >= 0x10000 ? 2 : 1;
        if (units + need > maxUnits) break;
        units += need;
        i = next;
    }
    return std::string(utf8.substr(0, i));
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace platform
