#pragma once
// Reading rules of settings text files, as the replay follows them: comment
// and empty lines are skipped, the first token of a line is a command or a
// pause ("@pause" and a number of milliseconds).
#include <cstdint>
#include <string>
#include <string_view>

enum class SettingTextAction {
    Skip,     // comment, empty line, or no token
    Command,  // send Command (with a CR appended) and wait for its outcome
    Pause,    // wait PauseMs milliseconds, send nothing
};

struct SettingTextStep {
    SettingTextAction Action = SettingTextAction::Skip;
    std::string Command;
    int32_t PauseMs = 0;  // never negative
};

// The rules for one line as SettingTextReader hands it out, ending in LF
// when the line ended there.
SettingTextStep InterpretSettingTextLine(std::string_view line);

// A settings text file, line by line, each line whole however long (a
// command too long to send is refused by the engine, never cut). CR LF and
// LF both end a line; a UTF-8 byte-order mark is skipped and a line that is
// not valid UTF-8 is taken as CP932.
class SettingTextReader {
public:
    // Reads the whole file; false when it can't be opened or read.
    bool Open(const std::string& path);
    // The next line; false at the end of the file.
    bool NextLine(std::string& line);

private:
    std::string bytes_;  // the file as read
    size_t pos_ = 0;     // start of the next line in bytes_
};
