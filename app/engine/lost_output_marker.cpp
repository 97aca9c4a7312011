/*
 * One flag, set by Follow from the last unit of the text, decides in LostMark whether the message
 * needs a line feed in front.
 */
#include "app/engine/lost_output_marker.h"

#include <cstdio>

#include "app/texts/text_table.h"
#include "platform/text.h"

namespace {
constexpr int kTextOutputLost = 135;
}  // namespace

void clLostOutputMarker::Follow(std::u16string_view text) {
    // An empty piece ends nothing, so the flag stays as it was.
    if (!text.empty()) Open = text.back() >= 0x20;
}

std::u16string clLostOutputMarker::LostMark(uint64_t units) const {
    const std::string format = platform::Utf16ToUtf8(TextTable[kTextOutputLost][LanguageIndex == 0 ? 0 : 1]);
    char text[128];
    std::snprintf(text, sizeof text, format.c_str(), static_cast<unsigned long long>(units));
    std::u16string mark(Open ? 1 : 0, u'\n');
    mark += platform::Utf8ToUtf16(text);
    mark += u'\n';
    return mark;
}
