// Loading Camera Setting Files into the camera model.
#include <gtest/gtest.h>

#include "app/model/each_lumora.h"
#include "app/model/tests/model_test_support.h"
#include "tests/fixtures/camera/fixture_paths.h"

namespace {

struct SectionCase {
    const char* section;
    const char* item;
};

// The items expected from the fixture file, in the notation of Describe: E is Enable, T is Type, F
// is Format, then the command in quotes. Numbers show their range as min..max, lists their
// text=value pairs, and def and cur are the default and the current value. After a load cur equals
// def in every row, even where EXPO has -1 for no selection.
const SectionCase kFixtureItems[] = {
    {"X_MEM_DUMP", "E1 T1 F0 'DUMP'"},
    {"CK", "E1 T4 F1 'CK' [20MHz=0,40MHz=1,60MHz=0] def1 cur1"},
    {"VOUT", "E1 T4 F0 'VOUT' [8bit=8,10bit=10] def5 cur5"},
    {"VSHIFT", "E1 T4 F2 'VSHIFT' [0=0,1=1] def0 cur0"},
    {"BIN", "E1 T5 F0 'BIN' off0 on1 def1 cur1"},
    {"EXPO", "E1 T4 F1 'EXPMD' [フリーラン=0,Trigger=1] def-1 cur-1"},
    {"EXPOTIME", "E1 T3 F1 'EXPT' 10..9999 def100 cur100"},
    {"GAIN_G_ODD", "E1 T2 F0 'GGO' 0..511 def100 cur100"},
    {"GAIN_B_ODD", "E1 T2 F0 'GBO' 0..511 def102 cur102"},
    {"GAIN_R_ODD", "E1 T2 F0 'GRO' 0..511 def104 cur104"},
    {"GAIN_G_EVEN", "E1 T2 F0 'GGE' 0..511 def101 cur101"},
    {"GAIN_B_EVEN", "E0 T2 F0 'GBE' 0..511 def103 cur103"},
    {"GAIN_R_EVEN", "E1 T6 F1 'GRE' 0..511 def300 cur300 0..511 def301 cur301"},
    {"OFFSET_G_ODD", "E1 T2 F0 'OGO' -128..127 def-5 cur-5"},
    {"OFFSET_B_ODD", "E1 T2 F0 'OBO' -128..127 def8 cur8"},
    {"OFFSET_R_ODD", "E1 T2 F0 'ORO' -128..127 def10 cur10"},
    {"OFFSET_G_EVEN", "E1 T2 F0 'OGE' -128..127 def7 cur7"},
    {"OFFSET_B_EVEN", "E1 T2 F0 'OBE' -128..127 def9 cur9"},
    {"OFFSET_R_EVEN", "E1 T7 F1 'ORE' 0..255 def20 cur20 [Low=1,High=2] def1 cur1"},
    {"EEPROM_READ", "E1 T1 F0 'LOAD'"},
    {"EEPROM_WRITE", "E1 T1 F0 'SAVE'"},
    {"EEPROM_INIT", "E1 T1 F0 'INIT'"},
    {"CALIB_SW", "E1 T4 F1 'CALSW' [Off=0,On=1] def0 cur0"},
    {"CALIB_LV", "E1 T2 F1 'CALLV' 0..4095 def4000 cur4000"},
    {"CALIB_BK", "E1 T1 F0 'CALBK'"},
    {"CALIB_WH", "E0 T1 F0 'CALWH'"},
    {"CALIB_READ", "E0 T1 F0 'CALRD'"},
    {"LV_CORRECT_SW", "E1 T5 F0 'BIN' off2 on3 def1 cur1"},
    {"LV_CORRECT_MIN", "E1 T2 F1 'LCMIN' 0..100 def10 cur10"},
    {"LV_CORRECT_MAX", "E0 T1 F0 '@'"},
    {"T_PATTERN_SW", "E1 T8 F1 'TP' [Off=0,Ramp=1] def1 cur1 [H=0,V=1] def0 cur0"},
    {"LINE_DELAY", "E1 T2 F0 'LINEDELAYVALUEFORSCA' 0..1000 def0 cur0"},
};

TEST(CameraFile, FixtureGivesOneRecordPerSection) {
    clEachLumora camera;
    camera.LoadCameraFile(kFixtureCameraFile);
    // A fatal check: with a wrong number of records the row by row comparison would say little.
    ASSERT_EQ(camera.ItemsBySection.size(), 32u);
    for (const SectionCase& c : kFixtureItems)
        EXPECT_EQ(Describe(camera.FindBySection(c.section)), c.item) << c.section;
    // This name appears in MemoryCommandTable but is not one of the sections that are read, so no
    // record exists for it.
    EXPECT_EQ(camera.FindBySection("X_FLASH_READ"), nullptr);
    EXPECT_EQ(camera.FindBySection("ck"), nullptr);  // exact names only
}

TEST(CameraFile, CommandMapHoldsTheLastSectionOfEachCommand) {
    clEachLumora camera;
    camera.LoadCameraFile(kFixtureCameraFile);
    // BIN and LV_CORRECT_SW share a command: the later section answers it,
    // the earlier one stays reachable by section name.
    EXPECT_EQ(camera.ItemsByCommand.size(), 31u);
    // LV_CORRECT_SW comes after BIN in kSections, so its record replaced the other in the command
    // map. That is also why 32 records give 31 entries.
    EXPECT_EQ(camera.FindByCommand("BIN"), camera.FindBySection("LV_CORRECT_SW"));
    for (const auto& [section, item] : camera.ItemsBySection) {
        // The one record its own command does not lead to; the loop would fail on it.
        if (section == "BIN") continue;
        EXPECT_EQ(camera.FindByCommand(item->Command), item.get()) << section;
    }
    // The lookup does not shorten what it is given: the stored command has 20 letters, so the same
    // name with a 21st is not found. OnReceiveLine gets there only because ParseReply splits the
    // name first.
    EXPECT_EQ(camera.FindByCommand("LINEDELAYVALUEFORSCAN"), nullptr);
    EXPECT_EQ(camera.FindByCommand("bin"), nullptr);
}

// Tries a file that does not exist, an empty file and a folder in place of a file. All of them
// must still give 32 records, so code that looks up a section finds one.
TEST(CameraFile, MissingOrEmptyFileGivesDisabledCommandItems) {
    TempFolder dir;
    const std::string empty = dir.Put("empty.ini", "");
    for (const std::string& path : {dir.Path() + "absent.ini", empty, dir.Path()}) {
        clEachLumora camera;
        // The good file goes in first, so that an item left over from it would show up after the
        // second load.
        camera.LoadCameraFile(kFixtureCameraFile);
        camera.LoadCameraFile(path);
        ASSERT_EQ(camera.ItemsBySection.size(), 32u) << path;
        for (const auto& [section, item] : camera.ItemsBySection)
            EXPECT_EQ(Describe(item.get()), "E0 T1 F0 '@'") << path << " " << section;
        // Every record answers to "@"; the last one loaded holds the entry.
        ASSERT_EQ(camera.ItemsByCommand.size(), 1u);
        // LINE_DELAY is the last entry of kSections, so its record is the one that remains under
        // the shared command.
        EXPECT_EQ(camera.FindByCommand("@"), camera.FindBySection("LINE_DELAY"));
    }
}

struct KeyCase {
    const char* name;
    std::string keys;  // the keys of section CK
    std::string item;
};

// One character more than a command may have, to show the cut.
const std::string k21 = std::string(21, 'A');
// Longer than the 499 characters kept of a text value.
const std::string kLongText = std::string(600, 'x');

// Keys left out show the defaults: Enable 0, Type 1, Format 0, command "@". A list ends at the
// first text that is missing or "@", so Text4 after Text3=@ is not read, and DefaultIndex is kept
// even when it points past the list, as with index 2 and no entries. A number without Default
// takes its upper bound. Only a missing DefaultSwitch or the exact text "Off" means off; "off" and
// "OFF" mean on. Types 0 and 9 fall back to 1.
const KeyCase kKeyCases[] = {
    {"list without Text0", "Enable=1\nType=4\nValue0=5\n", "E1 T4 F0 '@' [] def0 cur0"},
    {"list with Text0=@", "Type=4\nText0=@\nText1=a\nDefaultIndex=2\n", "E0 T4 F0 '@' [] def2 cur2"},
    {"list ends at Text3=@", "Type=4\nText0=a\nText1=b\nText2=c\nText3=@\nText4=e\n",
     "E0 T4 F0 '@' [a=0,b=0,c=0] def0 cur0"},
    {"list keeps quotes' content", "Type=4\nText0=\" a \"\nValue0=0x10\n",
     "E0 T4 F0 '@' [ a =16] def0 cur0"},
    {"Type 2 defaults", "Type=2\n", "E0 T2 F0 '@' 0..32767 def32767 cur32767"},
    {"Type 3 defaults", "Type=3\n", "E0 T3 F0 '@' 0..99999 def99999 cur99999"},
    {"Type 6 defaults", "Type=6\nDefault=5\n",
     "E0 T6 F0 '@' 0..32767 def5 cur5 0..32767 def32767 cur32767"},
    {"Type 7 list after number", "Type=7\nMin=-1\nMax=1\nDefault=0\nText0=a\nValue0=9\nDefaultIndex=0\n",
     "E0 T7 F0 '@' -1..1 def0 cur0 [a=9] def0 cur0"},
    {"Type 8 second list", "Type=8\nText0=a\nText2_0=b\nValue2_0=3\nDefaultIndex=-1\nDefaultIndex2_=7\n",
     "E0 T8 F0 '@' [a=0] def-1 cur-1 [b=3] def7 cur7"},
    {"switch default text missing", "Type=5\n", "E0 T5 F0 '@' off0 on1 def0 cur0"},
    {"switch Off", "Type=5\nDefaultSwitch=Off\n", "E0 T5 F0 '@' off0 on1 def0 cur0"},
    {"switch off", "Type=5\nDefaultSwitch=off\n", "E0 T5 F0 '@' off0 on1 def1 cur1"},
    {"switch OFF", "Type=5\nDefaultSwitch=OFF\nOff=4\nOn=5\n", "E0 T5 F0 '@' off4 on5 def1 cur1"},
    {"Type 0", "Enable=1\nType=0\nFormat=1\nCommand=X\nMin=3\n", "E0 T1 F1 'X'"},
    {"Type 9", "Enable=1\nType=9\nCommand=X\nText0=a\n", "E0 T1 F0 'X'"},
    {"keys of other Types ignored", "Enable=1\nType=2\nText0=a\nOff=3\nMin2=4\n",
     "E1 T2 F0 '@' 0..32767 def32767 cur32767"},
    {"20-character command", "Command=" + std::string(20, 'A') + "\n", "E0 T1 F0 '" + std::string(20, 'A') + "'"},
    {"21-character command", "Command=" + k21 + "\n", "E0 T1 F0 '" + std::string(20, 'A') + "'"},
    {"command counts characters", "Command=" + std::string(7, 'Z') + "あいうえおかきくけこさしすせそ\n",
     "E0 T1 F0 'ZZZZZZZあいうえおかきくけこさしす'"},
    {"text value cut to 499", "Type=4\nText0=" + kLongText + "\n",
     "E0 T4 F0 '@' [" + std::string(499, 'x') + "=0] def0 cur0"},
};

TEST(CameraFile, KeysOfOneSection) {
    TempFolder dir;
    for (const KeyCase& c : kKeyCases) {
        // The same file is overwritten for each case, so every row starts from just its own keys.
        const std::string path = dir.Put("keys.ini", "[CK]\n" + c.keys);
        clEachLumora camera;
        camera.LoadCameraFile(path);
        EXPECT_EQ(Describe(camera.FindBySection("CK")), c.item) << c.name;
    }
}

// The same list entry is stored in two encodings, and both must give the same UTF-8 text in the
// item. The second file also shows that a byte-order mark does not hide the section header right
// behind it.
TEST(CameraFile, WindowsFilesLoad) {
    TempFolder dir;
    struct {
        const char* name;
        std::string bytes;
    } files[] = {
        // "クロック" in CP932, CR LF line ends
        {"CP932", "[CK]\r\nType=4\r\nText0=\x83\x4E\x83\x8D\x83\x62\x83\x4E\r\nValue0=1\r\n"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF[CK]\r\nType=4\r\nText0=クロック\r\nValue0=1\r\n"},
    };
    for (const auto& f : files) {
        clEachLumora camera;
        camera.LoadCameraFile(dir.Put("win.ini", f.bytes));
        EXPECT_EQ(Describe(camera.FindBySection("CK")), "E0 T4 F0 '@' [クロック=1] def0 cur0") << f.name;
    }
}

// Guards against a fixed limit on list entries. Entry i has text "t" plus i and value i, so the
// last pair, t99999 and 99999, proves that the end of the list was reached and that texts and
// values stayed in step.
TEST(CameraFile, ALongListLoadsWhole) {
    TempFolder dir;
    constexpr int kEntries = 100000;
    std::string bytes = "[CK]\nType=4\n";
    for (int i = 0; i < kEntries; ++i)
        bytes += "Text" + std::to_string(i) + "=t" + std::to_string(i) + "\nValue" + std::to_string(i) + "=" +
                 std::to_string(i) + "\n";
    const std::string path = dir.Put("long.ini", bytes);
    clEachLumora camera;
    camera.LoadCameraFile(path);
    // The cast gives null if Type=4 built some other class; the check after it stops the test
    // before the pointer is used.
    const auto* list = dynamic_cast<const clCamItemList*>(camera.FindBySection("CK"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Texts.size(), static_cast<size_t>(kEntries));
    EXPECT_EQ(list->Texts.back(), "t99999");
    EXPECT_EQ(list->Values.back(), 99999);
}

// Current values live in the items, so a second load must bring back the defaults, not carry over
// what the camera reported.
TEST(CameraFile, LoadingAgainResetsCurrentValues) {
    clEachLumora camera;
    camera.LoadCameraFile(kFixtureCameraFile);
    // One reply for each type from 2 to 8, each changing at least one current value. For example,
    // "CK 0" moves the index from 1 to 0, and "BIN 9" matches neither switch number and sets 2.
    for (const char* reply : {"GGO 7", "CK 0", "BIN 9", "GRE 1,2", "ORE 2,3", "TP 0,1", "EXPT 11"})
        ASSERT_TRUE(camera.OnReceiveLine(reply)) << reply;
    camera.LoadCameraFile(kFixtureCameraFile);
    for (const SectionCase& c : kFixtureItems)
        EXPECT_EQ(Describe(camera.FindBySection(c.section)), c.item) << c.section;
}

TEST(CameraFile, MemoryTableAndTheFixedOperations) {
    const char* expected[4][2] = {{"X_MEM_DUMP", "X_MEM_DUMP"},
                                  {"EEPROM_READ", "X_FLASH_READ"},
                                  {"EEPROM_WRITE", "X_FLASH_WRITE"},
                                  {"EEPROM_INIT", "X_FLASH_INIT"}};
    // The table holds C strings, so the contents are compared, not the pointers.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_STREQ(MemoryCommandTable[row][col], expected[row][col]);
    EXPECT_EQ(MemoryKind, 0);

    // No file is loaded here: these results must hold for a camera that has just been constructed.
    clEachLumora camera;
    EXPECT_EQ(camera.MainDialog, nullptr);
    EXPECT_TRUE(camera.ItemsBySection.empty());
    EXPECT_EQ(camera.Reserved(), -2);
    EXPECT_EQ(camera.OnExtraCommand(0, 0), 0);
}

}  // namespace
