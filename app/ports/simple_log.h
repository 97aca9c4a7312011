#pragma once
// Append-only time-stamped log: one whole line per write, file never held open.
#include <mutex>
#include <string>
#include <string_view>

class clSimpleLog {
public:
    explicit clSimpleLog(std::string path) : Path(std::move(path)) {}
    virtual ~clSimpleLog() = default;
    // "%04d.%02d.%02d %02d:%02d:%02d" local time, a blank, the text, CR LF.
    // The text is written unchanged. A file that can't be opened loses the line.
    virtual void Write(std::string_view text);

    const std::string Path;

private:
    std::mutex lock_;
};
