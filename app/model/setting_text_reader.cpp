#include "app/model/setting_text_reader.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

constexpr std::string_view kPause = "@pause";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr size_t kChunkBytes = 16384;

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

SettingTextStep InterpretSettingTextLine(std::string_view line, bool cut) {
    SettingTextStep step;
    const size_t nul = line.find('\0');
    if (nul != std::string_view::npos) {
        line = line.substr(0, nul);  // the line ends at a NUL as a C string does
        cut = false;
    }
    if (line.empty() || line.front() == '/' || line.front() == '\n') return step;

    const size_t start =
        std::find_if_not(line.begin(), line.end(), IsTokenEnd) - line.begin();
    const size_t end = std::find_if(line.begin() + start, line.end(), IsTokenEnd) - line.begin();
    // The token goes on in what was not held.
    if (cut && end == line.size()) {
        step.Action = SettingTextAction::TooLong;
        return step;
    }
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

SettingTextReader::SettingTextReader(std::unique_ptr<platform::ByteSource> source,
                                     size_t maxLineBytes)
    : source_(std::move(source)), maxLineBytes_(maxLineBytes), chunk_(kChunkBytes) {
    raw_.reserve(kBom.size() + maxLineBytes_ + 1);
}

bool SettingTextReader::NextLine(std::string& line, bool& cut) {
    if (ended_ || !source_) return false;
    raw_.clear();
    lineBytes_ = 0;
    bool any = false;  // the line has begun
    for (;;) {
        if (chunkPos_ == chunkEnd_) {
            const ptrdiff_t n = source_->Read(chunk_.data(), chunk_.size());
            if (n <= 0) {
                ended_ = true;
                if (!any) return false;
                TakeLine(line, cut, false);
                return true;
            }
            chunkPos_ = 0;
            chunkEnd_ = static_cast<size_t>(n);
        }
        if (std::exchange(afterCr_, false) && chunk_[chunkPos_] == '\n') {
            ++chunkPos_;
            continue;
        }
        const char* begin = chunk_.data() + chunkPos_;
        const char* end = chunk_.data() + chunkEnd_;
        const char* stop = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
        Hold(begin, static_cast<size_t>(stop - begin));
        any = true;
        if (stop != end) {
            afterCr_ = *stop == '\r';
            chunkPos_ = static_cast<size_t>(stop - chunk_.data()) + 1;
            TakeLine(line, cut, true);
            return true;
        }
        chunkPos_ = chunkEnd_;
    }
}

void SettingTextReader::Hold(const char* bytes, size_t n) {
    // Room for a byte-order mark before the first line's text.
    const size_t limit = (firstLine_ ? kBom.size() : 0) + maxLineBytes_ + 1;
    raw_.append(bytes, std::min(n, limit - raw_.size()));
    lineBytes_ += n;
}

void SettingTextReader::TakeLine(std::string& line, bool& cut, bool lineEnd) {
    std::string_view held = raw_;
    size_t length = lineBytes_;
    if (std::exchange(firstLine_, false) && held.substr(0, kBom.size()) == kBom) {
        held.remove_prefix(kBom.size());
        length -= kBom.size();
    }
    held = held.substr(0, maxLineBytes_ + 1);
    cut = length > maxLineBytes_;
    // Each line on its own: a file may mix UTF-8 and CP932 lines.
    line = platform::DecodeFileTextStart(held, maxLineBytes_);
    // The line end of a cut line lies past what was held: a token that
    // reaches the end of the held start goes on.
    if (lineEnd && !cut) line += '\n';
}
