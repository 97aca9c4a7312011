/*
 * Holds the one shared set of parallel port lists and rebuilds it from a source of names and
 * descriptions. A rebuild empties everything, sorts the UTF-16 names and then derives the other
 * five lists in a single pass over them, so an index keeps its meaning across all six. Lookups by
 * name answer with an index into whatever the latest rebuild left.
 */
#include "port_list.h"

#include <algorithm>

#include "platform/text.h"
#include "system_port_source.h"

namespace parvex {

namespace {

// A description must fit a buffer of 128 UTF-16 units with its terminator.
constexpr size_t kMaxDescriptionUnits = 127;
constexpr size_t kDescriptionMapBuckets = 257;

std::string ToUtf8(const std::u16string& text) {
    std::string out;
    platform::WideToMultiByteString(text.c_str(), out);
    return out;
}

void ReadPortDescriptions(const PortSource& source, PortLists& lists) {
    lists.PortDescriptionMap.clear();
    for (const PortDescription& device : source.Descriptions()) {
        std::u16string description = platform::Utf8ToUtf16(device.description);
        // 127 units still pass and 128 do not. The entry is skipped before it touches the map, so
        // a shorter description stored earlier for the same name stays.
        if (description.size() > kMaxDescriptionUnits) continue;
        lists.PortDescriptionMap[platform::Utf8ToUtf16(device.portName)] = std::move(description);
    }
}

}  // namespace

int32_t LastSelect = -1;

void PortLists::Clear() {
    PortNameListW.clear();
    FileNameListW.clear();
    DescriptionListW.clear();
    PortNameListA.clear();
    FileNameListA.clear();
    DescriptionListA.clear();
    PortDescriptionMap.clear();
}

PortLists& Ports() {
    // Built on the first call, so a static object's constructor in another source file can already
    // use the lists.
    static PortLists lists = [] {
        PortLists prepared;
        prepared.PortDescriptionMap.rehash(kDescriptionMapBuckets);
        return prepared;
    }();
    return lists;
}

void EnumeratePorts(const PortSource& source) {
    PortLists& lists = Ports();
    // The loops below append, so leftovers of an earlier run would shift the indexes.
    lists.Clear();
    for (const std::string& name : source.SerialNames()) {
        lists.PortNameListW.push_back(platform::Utf8ToUtf16(name));
    }
    ReadPortDescriptions(source, lists);
    // char16_t compares as unsigned 16-bit units; equal names stay adjacent.
    std::stable_sort(lists.PortNameListW.begin(), lists.PortNameListW.end());
    // Code unit order puts "ttyS10" before "ttyS2". Each pass adds one entry to all five lists, an
    // empty description included, which keeps them as long as the name list.
    for (const std::u16string& name : lists.PortNameListW) {
        const std::u16string path = u"/dev/" + name;
        const auto found = lists.PortDescriptionMap.find(name);
        const std::u16string description =
            found == lists.PortDescriptionMap.end() ? std::u16string() : found->second;
        lists.PortNameListA.push_back(ToUtf8(name));
        lists.FileNameListW.push_back(path);
        lists.FileNameListA.push_back(ToUtf8(path));
        lists.DescriptionListW.push_back(description);
        lists.DescriptionListA.push_back(ToUtf8(description));
    }
}

void EnumeratePorts() { EnumeratePorts(SystemPortSource()); }

int32_t FindPortIndex(std::u16string_view name) {
    const std::vector<std::u16string>& names = Ports().PortNameListW;
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int32_t>(found - names.begin());
}

}  // namespace parvex
