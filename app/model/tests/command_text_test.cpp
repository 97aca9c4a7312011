// Command texts from parameters, and value replies into items.
#include <gtest/gtest.h>

#include <climits>

#include "app/model/each_lumora.h"
#include "app/model/tests/model_test_support.h"
#include "tests/fixtures/camera/fixture_paths.h"

namespace {

// One call of FormatCommand. The four parameter values are the same in all rows, so only format,
// count and command vary.
struct FormatCase {
    int32_t format;
    int32_t count;
    const char* command;
    int32_t result;
    const char* text;  // when the result is 0
};

// Format 0 accepts no value or one, Format 1 accepts none to four, and other formats are refused
// even without values. The negative count and the count of 5 check both ends of the range, since a
// larger count would read past Param. In the last row the command has 22 letters and loses the
// final two.
const FormatCase kFormatCases[] = {
    {0, 0, "ABC", 0, "ABC"},
    {0, 1, "ABC", 0, "ABC12"},
    {0, 2, "ABC", 3, nullptr},
    {0, 4, "ABC", 3, nullptr},
    {1, 0, "ABC", 0, "ABC"},
    {1, 1, "ABC", 0, "ABC 12"},
    {1, 2, "ABC", 0, "ABC 12,-3"},
    {1, 3, "ABC", 0, "ABC 12,-3,0"},
    {1, 4, "ABC", 0, "ABC 12,-3,0,-2147483648"},
    {1, 5, "ABC", 3, nullptr},
    {1, -1, "ABC", 3, nullptr},
    {2, 0, "ABC", 3, nullptr},
    {-1, 1, "ABC", 3, nullptr},
    // The longest text: 20 characters of command, four numbers of 11.
    {1, 4, "ABCDEFGHIJKLMNOPQRSTUV", 0, "ABCDEFGHIJKLMNOPQRST 12,-3,0,-2147483648"},
};

TEST(CommandText, FormatsAndCounts) {
    for (const FormatCase& c : kFormatCases) {
        clCmdParam param;
        param.Format = c.format;
        param.Command = c.command;
        param.Count = c.count;
        param.Param[0] = 12;
        param.Param[1] = -3;
        param.Param[2] = 0;
        param.Param[3] = INT32_MIN;
        // A marker that must survive a refused call, which shows that out is written only on
        // success.
        std::string out = "untouched";
        const std::string label = "Format " + std::to_string(c.format) + " Count " + std::to_string(c.count);
        EXPECT_EQ(clEachCamera::FormatCommand(out, param), c.result) << label;
        EXPECT_EQ(out, c.text ? c.text : "untouched") << label;
    }
}

struct ReplyCase {
    std::string line;
    const char* name;
    int32_t count;
    int32_t values[4];
};

// Fills the slots a reply gives no value for; a short name keeps the table readable.
constexpr int32_t M = kMissingReplyValue;

// Numbers follow C prefixes: 0x10 is 16, 010 is octal 8, and 08 gives 0 because 8 is no octal
// digit. Values too large are held at the 32-bit limits, and a fifth value is ignored. A tab is no
// separator, so "\t5" is a token that starts with no digit. In the last two rows the name and 252
// spaces take 255 characters, which leaves the 5 as the 256th and last one read; one more space
// pushes it out.
const ReplyCase kReplyCases[] = {
    {"ABC", "ABC", 0, {M, M, M, M}},
    {"ABC 1,2,3,4,5", "ABC", 4, {1, 2, 3, 4}},
    {"ABC 0x10,010,08,0X1f", "ABC", 4, {16, 8, 0, 31}},
    {"ABC -5", "ABC", 1, {-5, M, M, M}},
    {"ABC -", "ABC", 1, {0, M, M, M}},
    {"ABC +5", "ABC", 0, {M, M, M, M}},
    {"ABC 1,x,3", "ABC", 1, {1, M, M, M}},
    {"ABC1", "ABC", 1, {1, M, M, M}},
    {"ABC2 5", "ABC", 2, {2, 5, M, M}},
    {"ABC  ,, 7\r\r,8", "ABC", 2, {7, 8, M, M}},
    {"ABC 12ab,13", "ABC", 2, {12, 13, M, M}},
    {"ABC\t5", "ABC", 0, {M, M, M, M}},
    {"ABC 99999999999,-99999999999,0xFFFFFFFF", "ABC", 3, {INT32_MAX, INT32_MIN, INT32_MAX, M}},
    {"abc 1", "abc", 1, {1, M, M, M}},
    {"1ABC 5", "", 0, {M, M, M, M}},
    {"", "", 0, {M, M, M, M}},
    {"ABCDEFGHIJKLMNOPQRSTU 5", "ABCDEFGHIJKLMNOPQRST", 0, {M, M, M, M}},
    {"ABCDEFGHIJKLMNOPQRST 5", "ABCDEFGHIJKLMNOPQRST", 1, {5, M, M, M}},
    // The letter test is fixed ASCII, whatever the process locale says.
    {"\xC3\x84" "BC 5", "", 0, {M, M, M, M}},
    // Only the first 256 characters are looked at.
    {"ABC" + std::string(252, ' ') + "5", "ABC", 1, {5, M, M, M}},
    {"ABC" + std::string(253, ' ') + "5", "ABC", 0, {M, M, M, M}},
};

TEST(CommandText, ParseReply) {
    for (const ReplyCase& c : kReplyCases) {
        clCamReply reply;
        // Leftovers from an earlier reply, which ParseReply must clear even for an empty line.
        reply.Name = "stale";
        reply.Count = 3;
        clEachCamera::ParseReply(c.line, reply);
        EXPECT_EQ(reply.Name, c.name) << c.line;
        EXPECT_EQ(reply.Count, c.count) << c.line;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(reply.Value[i], c.values[i]) << c.line << " value " << i;
    }
}

// One line given to a freshly loaded camera, the expected answer, and the state of one item
// afterwards. The section need not be the one that answers, so a row can also show that an item
// stayed unchanged.
struct ReceiveCase {
    const char* line;
    bool recognised;
    const char* section;  // the item to look at afterwards
    const char* item;
};

// A reply without a value stores the missing marker, seen as 2147483647. "CK 0" fits two entries
// of the list and selects the first, while "CK 7" fits none and gives -1. "BIN 0" matches neither
// 2 nor 3, so the switch becomes 2. "DUMP 5" is recognised although a button keeps nothing.
const ReceiveCase kReceiveCases[] = {
    {"GGO 300", true, "GAIN_G_ODD", "E1 T2 F0 'GGO' 0..511 def100 cur300"},
    {"GGO 9999", true, "GAIN_G_ODD", "E1 T2 F0 'GGO' 0..511 def100 cur9999"},  // bounds not checked
    {"GGO", true, "GAIN_G_ODD", "E1 T2 F0 'GGO' 0..511 def100 cur2147483647"},
    {"GBE 5", true, "GAIN_B_EVEN", "E0 T2 F0 'GBE' 0..511 def103 cur5"},  // disabled items too
    {"EXPT 5000", true, "EXPOTIME", "E1 T3 F1 'EXPT' 10..9999 def100 cur5000"},
    {"CK 0", true, "CK", "E1 T4 F1 'CK' [20MHz=0,40MHz=1,60MHz=0] def1 cur0"},
    {"CK 7", true, "CK", "E1 T4 F1 'CK' [20MHz=0,40MHz=1,60MHz=0] def1 cur-1"},
    {"BIN 2", true, "LV_CORRECT_SW", "E1 T5 F0 'BIN' off2 on3 def1 cur0"},
    {"BIN 3", true, "LV_CORRECT_SW", "E1 T5 F0 'BIN' off2 on3 def1 cur1"},
    {"BIN 0", true, "LV_CORRECT_SW", "E1 T5 F0 'BIN' off2 on3 def1 cur2"},
    {"BIN 0", true, "BIN", "E1 T5 F0 'BIN' off0 on1 def1 cur1"},  // the earlier section hears nothing
    {"GRE 5,6", true, "GAIN_R_EVEN", "E1 T6 F1 'GRE' 0..511 def300 cur5 0..511 def301 cur6"},
    {"ORE 1,77", true, "OFFSET_R_EVEN", "E1 T7 F1 'ORE' 0..255 def20 cur77 [Low=1,High=2] def1 cur0"},
    {"ORE 9,78", true, "OFFSET_R_EVEN", "E1 T7 F1 'ORE' 0..255 def20 cur78 [Low=1,High=2] def1 cur-1"},
    {"TP 0,1", true, "T_PATTERN_SW", "E1 T8 F1 'TP' [Off=0,Ramp=1] def1 cur0 [H=0,V=1] def0 cur1"},
    {"TP 1,5", true, "T_PATTERN_SW", "E1 T8 F1 'TP' [Off=0,Ramp=1] def1 cur1 [H=0,V=1] def0 cur-1"},
    {"DUMP 5", true, "X_MEM_DUMP", "E1 T1 F0 'DUMP'"},
    {"LINEDELAYVALUEFORSCA 5", true, "LINE_DELAY", "E1 T2 F0 'LINEDELAYVALUEFORSCA' 0..1000 def0 cur5"},
    // The 21st letter starts a token that is no number.
    {"LINEDELAYVALUEFORSCAN 5", true, "LINE_DELAY",
     "E1 T2 F0 'LINEDELAYVALUEFORSCA' 0..1000 def0 cur2147483647"},
    {"ggo 1", false, "GAIN_G_ODD", "E1 T2 F0 'GGO' 0..511 def100 cur100"},
    {"XYZ 1", false, "GAIN_G_ODD", "E1 T2 F0 'GGO' 0..511 def100 cur100"},
    {"5", false, "GAIN_G_ODD", "E1 T2 F0 'GGO' 0..511 def100 cur100"},
};

TEST(CommandText, OnReceiveLineStoresRepliesByType) {
    for (const ReceiveCase& c : kReceiveCases) {
        // A new camera for each row, so that no reply can affect the rows after it.
        clEachLumora camera;
        camera.LoadCameraFile(kFixtureCameraFile);
        EXPECT_EQ(camera.OnReceiveLine(c.line), c.recognised) << c.line;
        EXPECT_EQ(Describe(camera.FindBySection(c.section)), c.item) << c.line;
    }
}

// The default is On, so the switch starts at 1; the reply 4 equals both numbers, and the change to
// 0 shows that Off is tested first.
TEST(CommandText, SwitchWithEqualNumbersReadsOff) {
    TempFolder dir;
    clEachLumora camera;
    camera.LoadCameraFile(dir.Put("sw.ini", "[BIN]\nType=5\nCommand=SW\nOff=4\nOn=4\nDefaultSwitch=On\n"));
    ASSERT_TRUE(camera.OnReceiveLine("SW 4"));
    EXPECT_EQ(Describe(camera.FindBySection("BIN")), "E0 T5 F0 'SW' off4 on4 def1 cur0");
}

}  // namespace
