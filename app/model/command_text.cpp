// Command texts built from items, and value replies stored into items.
#include "app/model/camera_model.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

// Replies are plain ASCII; the letter test must not follow the process locale.
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsReplySeparator(char c) {
    return c == ' ' || c == ',' || c == '\r';
}

// A longer run of letters is split here: the 21st letter starts the first value token, which
// ParseReply then refuses as no number.
constexpr size_t kReplyNameLetters = 20;

}  // namespace

// The checks come first and the text is built aside, so a refused call leaves out as it was.
// Format 0 puts one number straight after the command ("ABC12"); Format 1 puts a space before the
// first and commas between the rest ("ABC 12,-3").
int32_t clEachCamera::FormatCommand(std::string& out, const clCmdParam& param) {
    if (param.Count < 0 || param.Count > 4) return kFormatRefused;
    if (param.Format != 0 && param.Format != 1) return kFormatRefused;
    if (param.Format == 0 && param.Count > 1) return kFormatRefused;

    std::string text = platform::CutToUtf16Units(param.Command, kCommandTextUnits);
    for (int32_t i = 0; i < param.Count; ++i) {
        text += i > 0 ? "," : (param.Format == 1 ? " " : "");
        text += std::to_string(param.Param[i]);
    }
    out = std::move(text);
    return kFormatDone;
}

// The name ends at the first character that is no letter, and a value may follow without a
// separator: "ABC2 5" gives ABC with 2 and 5. A line that begins with no letter leaves the reply
// in its reset state.
void clEachCamera::ParseReply(std::string_view line, clCamReply& reply) {
    reply = clCamReply{};
    const std::string work = platform::CutToUtf16Units(line, kReplyTextUnits);

    size_t pos = 0;
    while (pos < work.size() && pos < kReplyNameLetters && IsAsciiLetter(work[pos])) ++pos;
    if (pos == 0) return;
    reply.Name = work.substr(0, pos);

    while (reply.Count < 4) {
        while (pos < work.size() && IsReplySeparator(work[pos])) ++pos;
        if (pos == work.size()) return;
        const size_t start = pos;
        while (pos < work.size() && !IsReplySeparator(work[pos])) ++pos;
        const std::string_view token(work.data() + start, pos - start);
        const char first = token.front();
        // Values found before a bad token are kept: "ABC 1,x,3" ends with Count 1.
        if (!(first == '-' || (first >= '0' && first <= '9'))) return;
        reply.Value[reply.Count++] = platform::ParseLong(token, 0);
    }
}

// Type decides the cast, so it must match the class the item was built as. Neither Enable nor the
// item's bounds are looked at.
void clEachCamera::ApplyReplyToItem(const clCamReply& reply, clCamItem& item) {
    const int32_t v0 = reply.Value[0];
    const int32_t v1 = reply.Value[1];
    switch (item.Type) {
    case 2:
    case 3:
        static_cast<clCamItemValue&>(item).Current = v0;
        break;
    case 4: {
        auto& list = static_cast<clCamItemList&>(item);
        list.CurrentIndex = FindListIndex(list.Values, v0);
        break;
    }
    case 5: {
        auto& sw = static_cast<clCamItemSwitch&>(item);
        // Off is compared first, so a switch with equal numbers reads as off; 2 records a number
        // that is neither.
        sw.Current = v0 == sw.Off ? 0 : (v0 == sw.On ? 1 : 2);
        break;
    }
    case 6: {
        auto& v2 = static_cast<clCamItemValue2&>(item);
        v2.Current = v0;
        v2.Current2 = v1;
        break;
    }
    case 7: {
        auto& vl = static_cast<clCamItemValueList&>(item);
        // The list value comes first in the reply and the free number second, the order
        // WriteItemSetting writes them in.
        vl.CurrentIndex = FindListIndex(vl.Values, v0);
        vl.Current = v1;
        break;
    }
    case 8: {
        auto& l2 = static_cast<clCamItemList2&>(item);
        l2.CurrentIndex = FindListIndex(l2.Values, v0);
        l2.CurrentIndex2 = FindListIndex(l2.Values2, v1);
        break;
    }
    default:
        break;
    }
}
