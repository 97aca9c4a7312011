/*
 * Fits the general camera model to one camera through two fixed tables: the sections to load, and
 * the order in which settings are written out. Loading builds the items; a received line then
 * finds its item by the reply's leading letters and changes the current value, and writing the
 * settings text reads those values back. A file must therefore be loaded before replies are
 * recognised or settings are written. Page calls pass through to Pages when it is set.
 */
#include "app/model/each_lumora.h"

#include "platform/ini.h"

// The order matters: when two sections have the same command, the one loaded later answers its
// replies.
const char* const clEachLumora::kSections[32] = {
    "X_MEM_DUMP",    "CK",           "VOUT",          "VSHIFT",         "BIN",
    "EXPO",          "EXPOTIME",     "GAIN_G_ODD",    "GAIN_B_ODD",     "GAIN_R_ODD",
    "GAIN_G_EVEN",   "GAIN_B_EVEN",  "GAIN_R_EVEN",   "OFFSET_G_ODD",   "OFFSET_B_ODD",
    "OFFSET_R_ODD",  "OFFSET_G_EVEN", "OFFSET_B_EVEN", "OFFSET_R_EVEN", "EEPROM_READ",
    "EEPROM_WRITE",  "EEPROM_INIT",  "CALIB_SW",      "CALIB_LV",       "CALIB_BK",
    "CALIB_WH",      "CALIB_READ",   "LV_CORRECT_SW", "LV_CORRECT_MIN", "LV_CORRECT_MAX",
    "T_PATTERN_SW",  "LINE_DELAY",
};

namespace {

// The body of a settings text file: the order in which a replay sends the
// settings, with the text number of each label.
struct BodyItem {
    const char* section;
    int label;
};

constexpr BodyItem kBody[25] = {
    {"GAIN_G_ODD", 41},     {"GAIN_G_EVEN", 42},    {"GAIN_B_ODD", 43},
    {"GAIN_B_EVEN", 44},    {"GAIN_R_ODD", 45},     {"GAIN_R_EVEN", 46},
    {"OFFSET_G_ODD", 47},   {"OFFSET_G_EVEN", 48},  {"OFFSET_B_ODD", 49},
    {"OFFSET_B_EVEN", 50},  {"OFFSET_R_ODD", 51},   {"OFFSET_R_EVEN", 52},
    {"CK", 53},             {"VOUT", 54},           {"VSHIFT", 55},
    {"EXPO", 56},           {"EXPOTIME", 57},       {"BIN", 58},
    {"CALIB_SW", 95},       {"CALIB_LV", 96},       {"LV_CORRECT_SW", 97},
    {"LV_CORRECT_MIN", 98}, {"LV_CORRECT_MAX", 99}, {"T_PATTERN_SW", 100},
    {"LINE_DELAY", 125},
};

}  // namespace

clEachLumora::~clEachLumora() = default;

bool clEachLumora::OnReceiveLine(std::string_view line) {
    clCamReply reply;
    ParseReply(line, reply);
    clCamItem* item = FindByCommand(reply.Name);
    if (!item) return false;
    // Other types, such as a button, hold no value: the line still counts as recognised but
    // nothing is stored.
    if (item->Type >= 2 && item->Type <= 8) ApplyReplyToItem(reply, *item);
    return true;
}

int32_t clEachLumora::Reserved() {
    return -2;
}

void clEachLumora::LoadCameraFile(const std::string& path) {
    // Items of an earlier file must go first, along with the current values that replies gave
    // them.
    ClearItems();
    const platform::IniDocument file = platform::IniDocument::Load(path);
    for (const char* section : kSections) LoadItem(file, section);
}

int32_t clEachLumora::CreatePages() {
    return Pages ? Pages->CreatePages(*this) : 0;
}

int32_t clEachLumora::DestroyPages() {
    return Pages ? Pages->DestroyPages(*this) : 0;
}

void clEachLumora::RefreshPages() {
    if (Pages) Pages->RefreshPages(*this);
}

int32_t clEachLumora::WriteSettingText(std::string& out, const TextLookup& text) {
    for (const BodyItem& b : kBody) WriteItemSetting(out, text(b.label), b.section, text);
    return 0;
}

int32_t clEachLumora::OnExtraCommand(int32_t, int32_t) {
    return 0;
}
