/*
 * Builds the item records of a camera from the sections of an ini document and finds them again by
 * section or command text. LoadItem reads the common fields, picks the record class from Type,
 * fills its own fields through SectionReader and enters the record in both maps. ItemsBySection
 * owns the records while ItemsByCommand holds plain pointers to them, so whatever removes a record
 * must drop its pointer first.
 */
#include "app/model/camera_model.h"

#include "platform/ini.h"
#include "platform/text.h"

const char* const MemoryCommandTable[4][2] = {
    {"X_MEM_DUMP", "X_MEM_DUMP"},
    {"EEPROM_READ", "X_FLASH_READ"},
    {"EEPROM_WRITE", "X_FLASH_WRITE"},
    {"EEPROM_INIT", "X_FLASH_INIT"},
};

int32_t MemoryKind = 0;

namespace {

// A text value of the file holds at most 499 UTF-16 units, as a buffer of
// 500 units would.
constexpr size_t kTextCapacity = 500;

struct SectionReader {
    const platform::IniDocument& file;
    const char* section;

    int32_t Int(std::string_view key, int32_t def) const {
        return static_cast<int32_t>(file.GetInt(section, key, def));
    }
    std::string Text(std::string_view key, std::string_view def) const {
        return file.GetString(section, key, def, kTextCapacity);
    }
    // Entries prefix + n for n = 0, 1, ... until a text is "@" or missing.
    void List(const std::string& textPrefix, const std::string& valuePrefix,
              std::vector<std::string>& texts, std::vector<int32_t>& values) const {
        // The first gap ends the list: with Text0, Text1 and Text3 present, only two entries load.
        // A missing value counts as 0, so both vectors stay equally long.
        for (size_t n = 0;; ++n) {
            const std::string number = std::to_string(n);
            std::string entry = Text(textPrefix + number, "@");
            const int32_t value = Int(valuePrefix + number, 0);
            if (entry == "@") return;
            texts.push_back(std::move(entry));
            values.push_back(value);
        }
    }
    // A list and its default entry, which is also the current one.
    void Choice(const std::string& textPrefix, const std::string& valuePrefix,
                std::string_view indexKey, std::vector<std::string>& texts,
                std::vector<int32_t>& values, int32_t& defaultIndex, int32_t& currentIndex) const {
        List(textPrefix, valuePrefix, texts, values);
        // Not checked against the list: an index of 5 with three entries stays 5, which
        // IsListIndex then reports as no selection.
        defaultIndex = Int(indexKey, 0);
        currentIndex = defaultIndex;
    }
    void Number(clCamItemValue& item, int32_t defaultMax) const {
        item.Min = Int("Min", 0);
        item.Max = Int("Max", defaultMax);
        item.Default = Int("Default", defaultMax);
        item.Current = item.Default;
    }
};

// The casts in LoadItem rely on this mapping, so a type must get the same class in both places.
// Null means a type outside 1 to 8.
std::unique_ptr<clCamItem> NewRecord(int32_t type) {
    switch (type) {
    case 1: return std::make_unique<clCamItem>();
    case 2:
    case 3: return std::make_unique<clCamItemValue>();
    case 4: return std::make_unique<clCamItemList>();
    case 5: return std::make_unique<clCamItemSwitch>();
    case 6: return std::make_unique<clCamItemValue2>();
    case 7: return std::make_unique<clCamItemValueList>();
    case 8: return std::make_unique<clCamItemList2>();
    default: return nullptr;
    }
}

}  // namespace

int32_t FindListIndex(const std::vector<int32_t>& values, int32_t value) {
    // With duplicate values the first entry wins: 7 in {3, 7, 7} gives 1.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return static_cast<int32_t>(i);
    return -1;
}

clEachCamera::~clEachCamera() {
    ClearItems();
}

clCamItem* clEachCamera::FindBySection(std::string_view section) const {
    auto it = ItemsBySection.find(section);
    return it == ItemsBySection.end() ? nullptr : it->second.get();
}

clCamItem* clEachCamera::FindByCommand(std::string_view command) const {
    auto it = ItemsByCommand.find(command);
    return it == ItemsByCommand.end() ? nullptr : it->second;
}

void clEachCamera::ClearItems() {
    // The pointers go before the records they point to.
    ItemsByCommand.clear();
    ItemsBySection.clear();
}

void clEachCamera::LoadItem(const platform::IniDocument& file, const char* section) {
    const SectionReader in{file, section};
    int32_t enable = in.Int("Enable", 0);
    int32_t type = in.Int("Type", 1);
    const int32_t format = in.Int("Format", 0);
    const std::string command = in.Text("Command", "@");

    std::unique_ptr<clCamItem> item = NewRecord(type);
    if (!item) {
        item = std::make_unique<clCamItem>();
        // The type is rewritten as well, so that a section with Type 9 takes the default branch
        // below and no cast is made on the plain record.
        type = 1;
        enable = 0;
    }
    item->Enable = enable;
    item->Type = type;
    item->Format = format;
    // The cut text is also the key in ItemsByCommand, so two commands that differ only after 20
    // units share one entry.
    item->Command = platform::CutToUtf16Units(command, kCommandTextUnits);

    switch (type) {
    case 2:
        in.Number(static_cast<clCamItemValue&>(*item), 32767);
        break;
    case 3:
        in.Number(static_cast<clCamItemValue&>(*item), 99999);
        break;
    case 4: {
        auto& l = static_cast<clCamItemList&>(*item);
        in.Choice("Text", "Value", "DefaultIndex", l.Texts, l.Values, l.DefaultIndex, l.CurrentIndex);
        break;
    }
    case 5: {
        auto& sw = static_cast<clCamItemSwitch&>(*item);
        sw.Off = in.Int("Off", 0);
        sw.On = in.Int("On", 1);
        // Any text but "Off" means on. The result is the state 0 or 1, not the numbers held in Off
        // and On.
        sw.DefaultSwitch = in.Text("DefaultSwitch", "Off") == "Off" ? 0 : 1;
        sw.Current = sw.DefaultSwitch;
        break;
    }
    case 6: {
        auto& v2 = static_cast<clCamItemValue2&>(*item);
        in.Number(v2, 32767);
        v2.Min2 = in.Int("Min2", 0);
        v2.Max2 = in.Int("Max2", 32767);
        v2.Default2 = in.Int("Default2", 32767);
        v2.Current2 = v2.Default2;
        break;
    }
    case 7: {
        auto& vl = static_cast<clCamItemValueList&>(*item);
        in.Number(vl, 32767);
        in.Choice("Text", "Value", "DefaultIndex", vl.Texts, vl.Values, vl.DefaultIndex,
                  vl.CurrentIndex);
        break;
    }
    case 8: {
        auto& l2 = static_cast<clCamItemList2&>(*item);
        in.Choice("Text", "Value", "DefaultIndex", l2.Texts, l2.Values, l2.DefaultIndex,
                  l2.CurrentIndex);
        // The underscore keeps the two lists apart: "Text2" + "0" would be "Text20", which is
        // entry 20 of the first list.
        in.Choice("Text2_", "Value2_", "DefaultIndex2_", l2.Texts2, l2.Values2, l2.DefaultIndex2,
                  l2.CurrentIndex2);
        break;
    }
    default:
        break;
    }

    // Taken before the move below empties item.
    clCamItem* record = item.get();
    std::unique_ptr<clCamItem>& slot = ItemsBySection[section];
    // A section loaded again replaces its record. The old command entry is found by pointer, since
    // the new command may differ, and goes while the old record still exists.
    if (slot) std::erase_if(ItemsByCommand, [&](const auto& e) { return e.second == slot.get(); });
    slot = std::move(item);
    // When two sections share a command the later one takes the entry; the earlier record stays
    // reachable by section.
    ItemsByCommand[record->Command] = record;
}
