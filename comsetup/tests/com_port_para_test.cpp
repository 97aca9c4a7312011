// A port's parameters in the INI file and the line settings they give,
// through the exports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "parvex.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "test_support.h"

namespace {

// Follows a port's seven parameters from a COMportPara record into an INI section and back, and
// from the record into a ParvexDeviceControl. The INI tests share a fixture that gives each one a
// path in its own temporary folder, so no test sees keys written by another. Saves are judged by
// the text or keys left in the file, loads by comparing whole records with these defaults, which
// stand for every key that is absent. The line settings need no file and are checked field by
// field.
constexpr COMportPara kDefaults = {9600, 8, 0, 0, 0, 3072, 3072};
// Each value differs from the default of the same field, so a load that leaves a field untouched
// cannot pass for one that filled in the default.
constexpr COMportPara kMarker = {1, 2, 3, 4, 5, 6, 7};

// Compares raw bytes, which suits a record of int32_t fields with no gaps between them; padding
// bytes would be compared too.
bool Same(const COMportPara& a, const COMportPara& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The bytes are compared unconverted, so the \r\n line ends in the expected text count.
std::string FileText(const std::string& path) {
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

class ComPortParaTest : public ::testing::Test {
protected:
    // Members are initialized in the order of declaration: ini_ needs the folder's path and iniW_
    // needs ini_, so these three must stay in this order.
    parvex::test::TempFolder temp_;
    const std::string ini_ = temp_.Path() + "Lumora02_00.ini";
    const std::u16string iniW_ = platform::Utf8ToUtf16(ini_);
};

// The number keys are written as they are, while the three codes become keywords: stop bits code 0
// is written as "1", because the code is a choice and not a count of bits.
TEST_F(ComPortParaTest, SavesTheSevenKeysInOrder) {
    ASSERT_EQ(ParvexSaveCOMportParaW(iniW_.c_str(), u"COM1", &kDefaults), 0);
    EXPECT_EQ(FileText(ini_),
              "[COM1]\r\n"
              "Bits per Second=9600\r\n"
              "Data bits=8\r\n"
              "Parity=None\r\n"
              "Stop bits=1\r\n"
              "Flow control=None\r\n"
              "Recv buffer size=3072\r\n"
              "Send buffer size=3072\r\n");
}

// Codes 0 to 2 survive the round trip. Others are written as the keyword of code 0, so parity 7,
// stop bits 3 and flow control -1 come back as 0. Plain numbers are not checked at all: -1 baud,
// 264 data bits and a buffer size of -5 are stored and read back unchanged.
TEST_F(ComPortParaTest, WritesCodesAsKeywordsAndReadsThemBack) {
    const struct {
        COMportPara stored;
        const char* parity;
        const char* stopBits;
        const char* flow;
        COMportPara readBack;
    } cases[] = {
        {{115200, 7, 1, 1, 1, 4096, 1024}, "Odd", "1.5", "Xon/Xoff", {115200, 7, 1, 1, 1, 4096, 1024}},
        {{-1, 264, 2, 2, 2, 0, -5}, "Even", "2", "RTS/CTS", {-1, 264, 2, 2, 2, 0, -5}},
        {{9600, 8, 7, 3, -1, 3072, 3072}, "None", "1", "None", {9600, 8, 0, 0, 0, 3072, 3072}},
    };
    // The cases share one section, so each save must replace the values of the one before. After
    // the loop the section holds the third case, hence the 9600 expected below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parity);
        ASSERT_EQ(ParvexSaveCOMportParaA(ini_.c_str(), "pts/5", &c.stored), 0);
        EXPECT_EQ(platform::IniReadString(ini_, "pts/5", "Parity", "?"), c.parity);
        EXPECT_EQ(platform::IniReadString(ini_, "pts/5", "Stop bits", "?"), c.stopBits);
        EXPECT_EQ(platform::IniReadString(ini_, "pts/5", "Flow control", "?"), c.flow);
        COMportPara read = kMarker;
        ASSERT_EQ(ParvexLoadCOMportParaW(iniW_.c_str(), u"pts/5", &read), 0);
        EXPECT_TRUE(Same(read, c.readBack));
    }
    EXPECT_EQ(platform::IniReadString(ini_, "pts/5", "Bits per Second", "?"), "9600");
    // Saves the second case again to show the negative rate as text in the file, not just after a
    // round trip.
    ParvexSaveCOMportParaA(ini_.c_str(), "pts/5", &cases[1].stored);
    EXPECT_EQ(platform::IniReadString(ini_, "pts/5", "Bits per Second", "?"), "-1");
}

// A keyword matches when the text begins with it in the same case: "Oddity" gives 1, "odd" gives
// 0. Numbers are read up to the first character that does not fit, so "4096 bytes" gives 4096, and
// "0x10" gives 16. A key that is present but unreadable gives 0 and not the default: "word" as
// data bits reads 0, not 8.
TEST_F(ComPortParaTest, ReadsKeywordsByTheirBeginningWithCase) {
    const struct {
        const char* key;
        const char* text;
        // A pointer to member names the one field a case changes, so a single loop can serve all
        // the keys.
        int32_t COMportPara::*field;
        int32_t value;
    } cases[] = {
        {"Parity", "Odd", &COMportPara::Parity, 1},
        {"Parity", "Oddity", &COMportPara::Parity, 1},
        {"Parity", "Odd parity", &COMportPara::Parity, 1},
        {"Parity", "odd", &COMportPara::Parity, 0},
        {"Parity", "ODD", &COMportPara::Parity, 0},
        {"Parity", "Even", &COMportPara::Parity, 2},
        {"Parity", "even", &COMportPara::Parity, 0},
        {"Parity", "", &COMportPara::Parity, 0},
        {"Stop bits", "1.5", &COMportPara::StopBits, 1},
        {"Stop bits", "1.50", &COMportPara::StopBits, 1},
        {"Stop bits", "2", &COMportPara::StopBits, 2},
        {"Stop bits", "20", &COMportPara::StopBits, 2},
        {"Stop bits", "1", &COMportPara::StopBits, 0},
        {"Stop bits", "3", &COMportPara::StopBits, 0},
        {"Flow control", "RTS/CTS", &COMportPara::FlowControl, 2},
        {"Flow control", "Xon/Xoff", &COMportPara::FlowControl, 1},
        {"Flow control", "Hardware", &COMportPara::FlowControl, 0},
        {"Flow control", "xon/xoff", &COMportPara::FlowControl, 0},
        {"Data bits", "5", &COMportPara::DataBits, 5},
        {"Data bits", "word", &COMportPara::DataBits, 0},
        {"Bits per Second", "0x10", &COMportPara::BitsPerSecond, 16},
        {"Bits per Second", "-19200", &COMportPara::BitsPerSecond, -19200},
        {"Recv buffer size", "4096 bytes", &COMportPara::RecvBufferSize, 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        ASSERT_TRUE(platform::IniWriteString(ini_, "ttyS0", c.key, c.text));
        COMportPara read = kMarker;
        ASSERT_EQ(ParvexLoadCOMportParaW(iniW_.c_str(), u"ttyS0", &read), 0);
        COMportPara expected = kDefaults;
        // The other six fields keep their defaults because their keys are absent: "Data bits" =
        // "5" gives {9600, 5, 0, 0, 0, 3072, 3072}.
        expected.*c.field = c.value;
        EXPECT_TRUE(Same(read, expected));
        // Without this, keys of earlier cases would stay in the section; "Data bits" = "word"
        // would turn the 8 expected by the later cases into 0.
        std::remove(ini_.c_str());
    }
}

// Only [ttyS1] exists in the file. "TTYS1" finds it and reads 7, while "ttyS0" finds nothing and
// reads the default 8.
TEST_F(ComPortParaTest, AbsentFileOrSectionReadsTheDefaults) {
    ASSERT_TRUE(platform::IniWriteString(ini_, "ttyS1", "Data bits", "7"));
    for (const char16_t* section : {u"ttyS0", u"TTYS1"}) {
        COMportPara read = kMarker;
        ASSERT_EQ(ParvexLoadCOMportParaW(iniW_.c_str(), section, &read), 0);
        EXPECT_EQ(read.DataBits, section[0] == u'T' ? 7 : 8);  // section names ignore case
    }
    COMportPara read = kMarker;
    // A file that does not exist is no error for a load: the result is 0 and the record holds the
    // defaults.
    ASSERT_EQ(ParvexLoadCOMportParaA((temp_.Path() + "absent.ini").c_str(), "ttyS0", &read), 0);
    EXPECT_TRUE(Same(read, kDefaults));
}

// The table fixes the order of the checks in the wide form. A null path is refused before the
// record is touched, so the marker survives; a null section is refused after the defaults are in
// place. With both null, the path check comes first.
TEST_F(ComPortParaTest, LoadRefusesMissingArguments) {
    const struct {
        const char* what;
        bool nullPath, nullSection;
        int result;
        COMportPara after;
    } wide[] = {
        {"path", true, false, 3, kMarker},
        {"section", false, true, 3, kDefaults},  // defaults even though refused
        {"both", true, true, 3, kMarker},
    };
    for (const auto& c : wide) {
        SCOPED_TRACE(c.what);
        COMportPara read = kMarker;
        EXPECT_EQ(ParvexLoadCOMportParaW(c.nullPath ? nullptr : iniW_.c_str(),
                                         c.nullSection ? nullptr : u"ttyS0", &read),
                  c.result);
        EXPECT_TRUE(Same(read, c.after));
    }
    EXPECT_EQ(ParvexLoadCOMportParaW(iniW_.c_str(), u"ttyS0", nullptr), 3);
    EXPECT_EQ(ParvexLoadCOMportParaA(ini_.c_str(), "ttyS0", nullptr), 3);
    // The UTF-8 form takes null strings as empty ones: nothing is found.
    COMportPara read = kMarker;
    EXPECT_EQ(ParvexLoadCOMportParaA(nullptr, nullptr, &read), 0);
    EXPECT_TRUE(Same(read, kDefaults));
    read = kMarker;
    EXPECT_EQ(ParvexLoadCOMportParaA(ini_.c_str(), nullptr, &read), 0);
    EXPECT_TRUE(Same(read, kDefaults));
}

// The two forms differ on null strings: the wide one returns 3, the UTF-8 one returns 0 although
// nothing is written. A null record gives 3 in both, so 0 from the UTF-8 form does not prove that
// a file was written.
TEST_F(ComPortParaTest, SaveRefusesMissingArgumentsAndWritesNothing) {
    EXPECT_EQ(ParvexSaveCOMportParaW(nullptr, u"ttyS0", &kDefaults), 3);
    EXPECT_EQ(ParvexSaveCOMportParaW(iniW_.c_str(), nullptr, &kDefaults), 3);
    EXPECT_EQ(ParvexSaveCOMportParaW(iniW_.c_str(), u"ttyS0", nullptr), 3);
    EXPECT_EQ(ParvexSaveCOMportParaA(ini_.c_str(), "ttyS0", nullptr), 3);
    // Null strings of the UTF-8 form are empty ones, which no INI file takes.
    EXPECT_EQ(ParvexSaveCOMportParaA(ini_.c_str(), nullptr, &kDefaults), 0);
    EXPECT_EQ(ParvexSaveCOMportParaA(ini_.c_str(), "", &kDefaults), 0);
    // Covers all the calls above, those refused with 3 as well as those that returned 0.
    EXPECT_FALSE(platform::FileExists(ini_));
    EXPECT_EQ(ParvexSaveCOMportParaA(nullptr, "ttyS0", &kDefaults), 0);
}

// In the last case values are cut to their low byte, not rejected: 264 is 0x108 and gives 8, 0x102
// gives 2 and 0x1FF gives 0xFF. The rate keeps all 32 bits, so -1 becomes 0xFFFFFFFF.
TEST(SetupDCB, SetsLineFieldsAndTheChosenFlowControlOnly) {
    // The two starting states hold opposite flow flags, so a flag left alone can be told from one
    // that was set or cleared. Their last value, 0xAA or 0x55, is expected back unchanged in each
    // case.
    constexpr ParvexDeviceControl kAllSet = {1200, 5, 4, 2, 1, 1, 1, 3, 0xAA};
    constexpr ParvexDeviceControl kAllClear = {1200, 5, 4, 2, 0, 0, 0, 1, 0x55};
    const struct {
        const char* what;
        COMportPara para;
        ParvexDeviceControl before;
        ParvexDeviceControl after;
    } cases[] = {
        {"no flow control clears every flow field", {19200, 8, 2, 0, 0, 1, 1}, kAllSet,
         {19200, 8, 2, 0, 0, 0, 0, PARVEX_RTS_CONTROL_DISABLE, 0xAA}},
        {"Xon/Xoff leaves CTS and RTS", {9600, 7, 1, 1, 1, 1, 1}, kAllClear, {9600, 7, 1, 1, 0, 1, 1, 1, 0x55}},
        {"Xon/Xoff keeps a set CTS", {9600, 7, 1, 1, 1, 1, 1}, kAllSet, {9600, 7, 1, 1, 1, 1, 1, 3, 0xAA}},
        {"RTS/CTS leaves Xon/Xoff", {9600, 8, 0, 2, 2, 1, 1}, kAllClear,
         {9600, 8, 0, 2, 1, 0, 0, PARVEX_RTS_CONTROL_HANDSHAKE, 0x55}},
        {"unknown flow code changes no flow field", {9600, 8, 0, 0, 9, 1, 1}, kAllSet,
         {9600, 8, 0, 0, 1, 1, 1, 3, 0xAA}},
        {"low bytes, unchecked", {-1, 264, 0x102, 0x1FF, 0, 1, 1}, kAllSet,
         {0xFFFFFFFFu, 8, 2, 0xFF, 0, 0, 0, 0, 0xAA}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParvexDeviceControl control = c.before;
        ASSERT_EQ(ParvexSetupDCB(&c.para, &control), 0);
        EXPECT_EQ(control.BaudRate, c.after.BaudRate);
        EXPECT_EQ(control.ByteSize, c.after.ByteSize);
        EXPECT_EQ(control.Parity, c.after.Parity);
        EXPECT_EQ(control.StopBits, c.after.StopBits);
        EXPECT_EQ(control.OutxCtsFlow, c.after.OutxCtsFlow);
        EXPECT_EQ(control.OutX, c.after.OutX);
        EXPECT_EQ(control.InX, c.after.InX);
        EXPECT_EQ(control.RtsControl, c.after.RtsControl);
        EXPECT_EQ(control.DtrControl, c.after.DtrControl);
    }
}

// The rate still being 1200 shows that a missing record leaves the control block as it was.
TEST(SetupDCB, RefusesNullPointers) {
    ParvexDeviceControl control = {1200, 5, 4, 2, 1, 1, 1, 3, 0};
    EXPECT_EQ(ParvexSetupDCB(nullptr, &control), 3);
    EXPECT_EQ(control.BaudRate, 1200u);
    EXPECT_EQ(ParvexSetupDCB(&kDefaults, nullptr), 3);
}

}  // namespace
