#pragma once
// The item records of a camera definition: one record per section of a
// Camera Setting File. Every record begins with the clCamItem header; the
// fields after it depend on Type. Texts are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A command text holds at most this many UTF-16 code units.
inline constexpr size_t kCommandTextUnits = 20;
// The number a reply carries for a value it does not send.
inline constexpr int32_t kMissingReplyValue = 2147483647;

// Type 1: a command without parameter. Also the record of any Type outside
// 1 to 8, which loads as a disabled Type 1 item.
struct clCamItem {
    virtual ~clCamItem() = default;
    int32_t Enable = 0;
    int32_t Type = 1;
    int32_t Format = 0;
    std::string Command = "@";
};

// Types 2 (stepped) and 3 (typed in): one number in a range.
struct clCamItemValue : clCamItem {
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t Default = 0;
    int32_t Current = 0;
};

// Type 4: one entry of a list. Texts and Values have equal length; an index
// of -1, or any index outside the list, means that no entry is selected.
struct clCamItemList : clCamItem {
    std::vector<std::string> Texts;
    std::vector<int32_t> Values;
    int32_t DefaultIndex = 0;
    int32_t CurrentIndex = 0;
};

// Type 5: off or on. Current is 0 off, 1 on, or 2 when the camera reported
// a number that is neither Off nor On.
struct clCamItemSwitch : clCamItem {
    int32_t Off = 0;
    int32_t On = 1;
    int32_t DefaultSwitch = 0;
    int32_t Current = 0;
};

// Type 6: two numbers.
struct clCamItemValue2 : clCamItemValue {
    int32_t Min2 = 0;
    int32_t Max2 = 0;
    int32_t Default2 = 0;
    int32_t Current2 = 0;
};

// Type 7: a number and a list entry.
struct clCamItemValueList : clCamItemValue {
    std::vector<std::string> Texts;
    std::vector<int32_t> Values;
    int32_t DefaultIndex = 0;
    int32_t CurrentIndex = 0;
};

// Type 8: two list entries.
struct clCamItemList2 : clCamItemList {
    std::vector<std::string> Texts2;
    std::vector<int32_t> Values2;
    int32_t DefaultIndex2 = 0;
    int32_t CurrentIndex2 = 0;
};

// True when index selects an entry of a list with these values. Every user
// of a list index asks this first: a default index may lie outside its list.
inline bool IsListIndex(const std::vector<int32_t>& values, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < values.size();
}

// The smallest index whose value is value, or -1 when there is none.
int32_t FindListIndex(const std::vector<int32_t>& values, int32_t value);
