/*
 * Reads the start number from the head of the command line; the option must stand first, so
 * "file.ini -i3" gives -1.
 */
#include "app/core/start_number.h"

#include "platform/numbers.h"

int32_t ParseStartNumber(const std::string& commandLine) {
    const std::string text = commandLine.substr(0, 256);
    if (text.size() < 2 || (text[0] != '/' && text[0] != '-') || text[1] != 'i') return -1;
    const std::string rest = text.substr(2);
    const size_t begin = rest.find_first_not_of(" ,\r");
    if (begin == std::string::npos) return -1;
    const size_t end = rest.find_first_of(" ,\r", begin);
    // "-i3,x" cuts out "3".
    return platform::ParseLong(rest.substr(begin, end == std::string::npos ? end : end - begin));
}
