/*
 * Gives the camera model tests a folder on disk that lives as long as one object, and turns camera
 * items into text that can be compared as a string. TempFolder makes its folder on construction
 * and removes it with all its contents on destruction, so files put there must not be needed
 * afterwards. Describe writes the common fields first and hands number ranges and lists to the two
 * smaller functions. EnglishText stands in for the program's text table, so the expected files in
 * the tests can be spelled out.
 */
#pragma once
// Helpers of the camera model tests: a private temporary folder, a readable
// form of an item, and the English labels of the settings text.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/model/camera_model.h"
#include "platform/files.h"
#include "platform/numbers.h"

class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern holds
        // the real name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora_model_XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    }
    ~TempFolder() {
        // With an error_code remove_all reports a failure without throwing, which a destructor
        // must not do. An empty path_ means that no folder was made.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Folder ending in '/'.
    const std::string& Path() const { return path_; }
    // The unnamed stream is closed at the end of its statement, so the bytes are on file before
    // the path is returned. An existing file is cut to nothing first, and binary mode keeps CR LF
    // and NUL bytes as given.
    std::string Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ + name, std::ios::binary) << bytes;
        return path_ + name;
    }
    std::string Read(const std::string& name) const {
        std::string bytes;
        platform::ReadWholeFile(path_ + name, bytes);
        return bytes;
    }

private:
    std::string path_;
};

// Texts {a, b} with values {5, 6}, def 0 and cur 1 give " [a=5,b=6] def0 cur1". The loop runs over
// texts, so values must be at least as long.
inline std::string DescribeList(const std::vector<std::string>& texts,
                                const std::vector<int32_t>& values, int32_t def, int32_t cur) {
    std::string s = " [";
    for (size_t i = 0; i < texts.size(); ++i)
        s += (i ? "," : "") + texts[i] + "=" + std::to_string(values[i]);
    return s + "] def" + std::to_string(def) + " cur" + std::to_string(cur);
}

inline std::string DescribeNumber(int32_t min, int32_t max, int32_t def, int32_t cur) {
    return platform::StrPrintf(" %d..%d def%d cur%d", min, max, def, cur);
}

// "E1 T2 F0 'GGO' 0..511 def100 cur100" and the like.
inline std::string Describe(const clCamItem* item) {
    if (!item) return "none";
    std::string s = platform::StrPrintf("E%d T%d F%d '", item->Enable, item->Type, item->Format) +
                    item->Command + "'";
    // The casts are tested one after the other, not as alternatives: an item that also is a
    // clCamItemValue, as a clCamItemValueList is, gets its range first and its list after it.
    if (const auto* v = dynamic_cast<const clCamItemValue*>(item))
        s += DescribeNumber(v->Min, v->Max, v->Default, v->Current);
    if (const auto* v2 = dynamic_cast<const clCamItemValue2*>(item))
        s += DescribeNumber(v2->Min2, v2->Max2, v2->Default2, v2->Current2);
    if (const auto* vl = dynamic_cast<const clCamItemValueList*>(item))
        s += DescribeList(vl->Texts, vl->Values, vl->DefaultIndex, vl->CurrentIndex);
    if (const auto* l = dynamic_cast<const clCamItemList*>(item))
        s += DescribeList(l->Texts, l->Values, l->DefaultIndex, l->CurrentIndex);
    if (const auto* l2 = dynamic_cast<const clCamItemList2*>(item))
        s += DescribeList(l2->Texts2, l2->Values2, l2->DefaultIndex2, l2->CurrentIndex2);
    if (const auto* sw = dynamic_cast<const clCamItemSwitch*>(item))
        s += platform::StrPrintf(" off%d on%d def%d cur%d", sw->Off, sw->On, sw->DefaultSwitch,
                                 sw->Current);
    return s;
}

// The English texts that the settings text uses: the labels padded with
// blanks to 21 characters (the first 18), the others as they stand, and the
// comment for a list without selection.
inline std::string EnglishText(int number) {
    // "Gain  G/mono Odd" has 16 characters and gets 5 blanks; "Offset    G/mono Even" has exactly
    // 21 and gets none.
    auto pad = [](const char* label) { return platform::StrPrintf("%-21s", label); };
    switch (number) {
    case 41: return pad("Gain  G/mono Odd");
    case 42: return pad("Gain  G/mono Even");
    case 43: return pad("Gain  B      Odd");
    case 44: return pad("Gain  B      Even");
    case 45: return pad("Gain  R      Odd");
    case 46: return pad("Gain  R      Even");
    case 47: return pad("Offset    G/mono Odd");
    case 48: return pad("Offset    G/mono Even");
    case 49: return pad("Offset    B      Odd");
    case 50: return pad("Offset    B      Even");
    case 51: return pad("Offset    R      Odd");
    case 52: return pad("Offset    R      Even");
    case 53: return pad("Clock");
    case 54: return pad("Video output");
    case 55: return pad("Video shift");
    case 56: return pad("Exposure mode");
    case 57: return pad("Exposure time");
    case 58: return pad("Binning");
    // A printf format: the label takes the place of %s.
    case 60: return "// %s = Not select\n";
    case 95: return "Calibration Enable";
    case 96: return "Calibration Level";
    case 97: return "Level Correction Enable";
    case 98: return "Level Correction Minimum";
    case 99: return "Level Correction Maximum";
    case 100: return "Test Pattern Enable:";
    case 125: return "Line delay";
    // A number outside the table still gives a text of its own, such as "text 59", so a wrong
    // number shows up in the compared output.
    default: return "text " + std::to_string(number);
    }
}
