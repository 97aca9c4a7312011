#include "app/ports/simple_log.h"

#include "platform/files.h"
#include "platform/local_time.h"

void clSimpleLog::Write(std::string_view text) {
    std::string line = platform::LogTimeStamp();
    line += ' ';
    line += text;
    line += "\r\n";
    // The lock orders lines within the process; a single O_APPEND write keeps
    // each line whole even when two processes share the file.
    std::lock_guard guard(lock_);
    platform::AppendToFile(Path, line);
}
