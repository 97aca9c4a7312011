#pragma once
// Reading rules of settings text files, as the replay follows them: comment
// and empty lines are skipped, the first token of a line is a command or a
// pause ("@pause" and a number of milliseconds).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

enum class SettingTextAction {
    Skip,     // comment, empty line, or no token
    Command,  // send Command (with a CR appended) and wait for its outcome
    Pause,    // wait PauseMs milliseconds, send nothing
    TooLong,  // a command longer than the line the reader held: refused, never cut
};

struct SettingTextStep {
    SettingTextAction Action = SettingTextAction::Skip;
    std::string Command;
    int32_t PauseMs = 0;  // never negative
};

// The rules for one line as SettingTextReader hands it out, ending in LF
// when the line ended there; cut: only the line's start was held (no LF
// then), and a token that reaches its end is refused.
SettingTextStep InterpretSettingTextLine(std::string_view line, bool cut = false);

// A settings text file, line by line, read as the lines are taken, so that
// any file costs only a small buffer. CR LF, LF and a CR alone each end a
// line; a UTF-8 byte-order mark is skipped and a line that is not valid
// UTF-8 is taken as CP932. A line longer than maxLineBytes is read to its
// end, but only its start is kept.
class SettingTextReader {
public:
    // A null source (a file that can't be read) has no lines.
    SettingTextReader(std::unique_ptr<platform::ByteSource> source, size_t maxLineBytes);
    // The next line, and whether only its start is held; false at the end
    // of the file (a read error ends it as well).
    bool NextLine(std::string& line, bool& cut);
    // Bytes the reader holds, whatever the file.
    size_t HeldBytes() const { return chunk_.capacity() + raw_.capacity(); }

private:
    // Appends the start of a line, keeping one byte past the limit, which
    // shows where a character was cut.
    void Hold(const char* bytes, size_t n);
    void TakeLine(std::string& line, bool& cut, bool lineEnd);

    std::unique_ptr<platform::ByteSource> source_;
    size_t maxLineBytes_;
    std::vector<char> chunk_;  // bytes read and not yet taken
    size_t chunkPos_ = 0, chunkEnd_ = 0;
    std::string raw_;          // the held start of the current line
    size_t lineBytes_ = 0;     // the current line's length, up to the limit and beyond
    bool firstLine_ = true;    // may begin with a byte-order mark
    bool afterCr_ = false;     // an LF right after a CR ends no further line
    bool ended_ = false;
};
