#include "app/model/setting_text_reader.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

constexpr std::string_view kPause = "@pause";

bool IsTokenEnd(char c) {
    return c == '\t' || c == '\n';
}

// Bytes of the UTF-8 character that begins with lead.
size_t Utf8CharLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

SettingTextStep InterpretSettingTextLine(std::string_view line) {
    SettingTextStep step;
    line = line.substr(0, line.find('\0'));  // the line ends at a NUL as a C string does
    if (line.empty() || line.front() == '/' || line.front() == '\n') return step;

    const size_t start =
        std::find_if_not(line.begin(), line.end(), IsTokenEnd) - line.begin();
    const size_t end = std::find_if(line.begin() + start, line.end(), IsTokenEnd) - line.begin();
    const std::string_view token = line.substr(start, end - start);
    if (token.empty()) return step;

    if (token.substr(0, kPause.size()) == kPause) {
        // The number starts after "@pause" and one more character, whatever it is.
        std::string_view rest = token.substr(kPause.size());
        if (!rest.empty()) rest.remove_prefix(std::min(rest.size(), Utf8CharLength(rest.front())));
        step.Action = SettingTextAction::Pause;
        // A negative pause would never end: it waits nothing.
        step.PauseMs = std::max<int32_t>(0, platform::ParseLong(rest, 10));
        return step;
    }
    step.Action = SettingTextAction::Command;
    step.Command = std::string(token);
    return step;
}

bool SettingTextReader::Open(const std::string& path) {
    bytes_.clear();
    pos_ = 0;
    if (!platform::ReadWholeFile(path, bytes_)) return false;
    pos_ = bytes_.size() - platform::SkipUtf8Bom(bytes_).size();
    return true;
}

bool SettingTextReader::NextLine(std::string& line) {
    if (pos_ >= bytes_.size()) return false;
    const size_t lf = bytes_.find('\n', pos_);
    const bool hasLf = lf != std::string::npos;
    const size_t end = hasLf ? lf : bytes_.size();
    std::string_view raw(bytes_.data() + pos_, end - pos_);
    pos_ = hasLf ? lf + 1 : end;
    if (hasLf && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Each line on its own: a file may mix UTF-8 and CP932 lines.
    line = platform::DecodeFileText(raw);
    if (hasLf) line += '\n';
    return true;
}
