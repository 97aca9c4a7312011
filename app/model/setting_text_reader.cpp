#include "app/model/setting_text_reader.h"

#include <algorithm>

#include "app/model/text_file.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

// A line buffer of 500 UTF-16 units holds 499 characters and the terminator.
constexpr size_t kLineUnits = 499;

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
    pos_ = 0;
    return ReadDecodedTextFile(path, text_);
}

bool SettingTextReader::NextLine(std::string& line) {
    if (pos_ >= text_.size()) return false;
    const size_t lf = text_.find('\n', pos_);
    size_t end = lf == std::string::npos ? text_.size() : lf + 1;
    // Up to 499 characters, counted as a text-mode reader sees them (CR LF as one).
    std::string piece(text_, pos_, end - pos_);
    if (lf != std::string::npos && piece.size() >= 2 && piece[piece.size() - 2] == '\r')
        piece.erase(piece.size() - 2, 1);
    if (piece.size() > kLineUnits) {
        std::string cut = platform::CutToUtf16Units(piece, kLineUnits);
        if (cut.size() < piece.size()) {
            end = pos_ + cut.size();  // the rest of the line follows as a line of its own
            piece = std::move(cut);
        }
    }
    pos_ = end;
    line = std::move(piece);
    return true;
}

bool SettingTextReader::NextStep(SettingTextStep& step) {
    std::string line;
    while (NextLine(line)) {
        step = InterpretSettingTextLine(line);
        if (step.Action != SettingTextAction::Skip) return true;
    }
    return false;
}
