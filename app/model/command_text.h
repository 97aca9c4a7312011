#pragma once
// The parameter record of one command text and the record of one value
// reply taken apart. Building and parsing are operations of clEachCamera.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/model/camera_items.h"

struct clCmdParam {
    int32_t Format = 0;   // the item's Format; only 0 and 1 give a text
    std::string Command;  // the item's command text (at most 20 UTF-16 units are used)
    int32_t Count = 0;    // number of parameters, 0 to 4
    int32_t Param[4] = {0, 0, 0, 0};
};

struct clCamReply {
    std::string Name;  // the leading letters of the reply, at most 20
    int32_t Count = 0;  // number of values found, 0 to 4
    int32_t Value[4] = {kMissingReplyValue, kMissingReplyValue, kMissingReplyValue,
                        kMissingReplyValue};
};

// The longest part of a reply line that clEachCamera::ParseReply looks at,
// in UTF-16 units.
inline constexpr size_t kReplyTextUnits = 256;

// Results of clEachCamera::FormatCommand.
inline constexpr int32_t kFormatDone = 0;
inline constexpr int32_t kFormatRefused = 3;
