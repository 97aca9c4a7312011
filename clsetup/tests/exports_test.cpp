// The setting records, port names and language rule through the exports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "clsetup/brevik.h"
#include "clsetup/brevik_module.h"
#include "clsetup/tests/test_folder.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace {

using brevik_test::TestFolder;
using platform::Utf8ToUtf16;

// The three members build on each other, so their order matters. ini_ is only a name: no file
// exists there until a test writes one, which lets a test check that nothing was written.
class ExportsTest : public ::testing::Test {
protected:
    TestFolder folder_;
    std::string ini_ = folder_.File("Lumora02_00.ini");
    std::u16string iniW_ = Utf8ToUtf16(ini_);
};

// Compares every byte, so leftovers behind a string's terminator count as well. T must be a plain
// record without pointers to owned data, since memcmp sees only its bytes.
template <class T>
bool AllZero(const T& record) {
    static const T zero{};
    return std::memcmp(&record, &zero, sizeof record) == 0;
}

// Every refused argument: the result, and nothing read or written.
TEST_F(ExportsTest, RefusedArguments) {
    CLSettingParaW w{};
    CLSettingParaA a{};
    CLSerPara rate{};
    intptr_t end = 0;
    char16_t nameW[8] = u"keep";
    char nameA[8] = "keep";
    const char16_t* s = u"CAMERA_COMM_Ch00";
    const char* sa = "CAMERA_COMM_Ch00";
    const char* iniA = ini_.c_str();
    const char16_t* iniW = iniW_.c_str();
    struct Case {
        const char* what;
        std::function<int32_t()> call;
        int32_t expected;
    };
    // The result depends on the export: the wide setting calls and both port name calls refuse
    // with 1, all others here with 3. The lambdas capture by reference, so each call sees the
    // records as the loop below has just refilled them.
    const Case cases[] = {
        {"LoadSettingW out", [&] { return BrvkLoadCLSettingParaW(iniW, s, nullptr); }, 1},
        {"LoadSettingW ini", [&] { return BrvkLoadCLSettingParaW(nullptr, s, &w); }, 1},
        {"LoadSettingW section", [&] { return BrvkLoadCLSettingParaW(iniW, nullptr, &w); }, 1},
        {"LoadSettingA out", [&] { return BrvkLoadCLSettingParaA(iniA, sa, nullptr); }, 3},
        {"LoadSettingA ini", [&] { return BrvkLoadCLSettingParaA(nullptr, sa, &a); }, 3},
        {"LoadSettingA section", [&] { return BrvkLoadCLSettingParaA(iniA, nullptr, &a); }, 3},
        {"SaveSettingW in", [&] { return BrvkSaveCLSettingParaW(iniW, s, nullptr); }, 1},
        {"SaveSettingW ini", [&] { return BrvkSaveCLSettingParaW(nullptr, s, &w); }, 1},
        {"SaveSettingW section", [&] { return BrvkSaveCLSettingParaW(iniW, nullptr, &w); }, 1},
        {"SaveSettingA in", [&] { return BrvkSaveCLSettingParaA(iniA, sa, nullptr); }, 3},
        {"SaveSettingA ini", [&] { return BrvkSaveCLSettingParaA(nullptr, sa, &a); }, 3},
        {"PortNameW path", [&] { return BrvkGenerateCLPortNameW(nullptr, 0, nameW, 8); }, 1},
        {"PortNameW out", [&] { return BrvkGenerateCLPortNameW(u"/a/b.so", 0, nullptr, 8); }, 1},
        {"PortNameW index", [&] { return BrvkGenerateCLPortNameW(u"/a/b.so", -1, nameW, 8); }, 1},
        {"PortNameW capacity", [&] { return BrvkGenerateCLPortNameW(u"/a/b.so", 0, nameW, 0); }, 1},
        {"PortNameA index", [&] { return BrvkGenerateCLPortNameA("/a/b.so", -1, nameA, 8); }, 1},
        {"PortNameA capacity", [&] { return BrvkGenerateCLPortNameA("/a/b.so", 0, nameA, 0); }, 1},
        {"LoadRateW ini", [&] { return BrvkLoadCLSerParaW(nullptr, u"p", &rate); }, 3},
        {"LoadRateW out", [&] { return BrvkLoadCLSerParaW(iniW, u"p", nullptr); }, 3},
        {"LoadRateA out", [&] { return BrvkLoadCLSerParaA(iniA, "p", nullptr); }, 3},
        {"SaveRateW ini", [&] { return BrvkSaveCLSerParaW(nullptr, u"p", &rate); }, 3},
        {"SaveRateW port", [&] { return BrvkSaveCLSerParaW(iniW, nullptr, &rate); }, 3},
        {"SaveRateW in", [&] { return BrvkSaveCLSerParaW(iniW, u"p", nullptr); }, 3},
        {"SaveRateA in", [&] { return BrvkSaveCLSerParaA(iniA, "p", nullptr); }, 3},
        {"DialogW ini", [&] { return BrvkSettingDlgExW(nullptr, s, &w, &rate, &end, 0); }, 3},
        {"DialogW section", [&] { return BrvkSettingDlgExW(iniW, nullptr, &w, &rate, &end, 0); }, 3},
        {"DialogW current", [&] { return BrvkSettingDlgExW(iniW, s, nullptr, &rate, &end, 0); }, 3},
        {"DialogW io", [&] { return BrvkSettingDlgExW(iniW, s, &w, nullptr, &end, 0); }, 3},
        {"DialogW result", [&] { return BrvkSettingDlgExW(iniW, s, &w, &rate, nullptr, 0); }, 3},
        {"DialogA ini", [&] { return BrvkSettingDlgExA(nullptr, sa, &a, &rate, &end, 0); }, 3},
        {"DialogA result", [&] { return BrvkSettingDlgExA(iniA, sa, &a, &rate, nullptr, 0); }, 3},
        {"LastSelectW", [&] { return BrvkGetLastSelectW(nullptr); }, 3},
        {"LastSelectA", [&] { return BrvkGetLastSelectA(nullptr); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fill is repeated for each case, so a write by one refused call can't hide behind the
        // next. Four bytes of 0x5A read back as the index 0x5A5A5A5A.
        std::memset(&w, 0x5A, sizeof w);
        std::memset(&a, 0x5A, sizeof a);
        rate = {0x5A5A, 0x5A5A};
        end = 0x5A;
        EXPECT_EQ(c.call(), c.expected);
        EXPECT_EQ(w.SerialIndex, 0x5A5A5A5A);
        EXPECT_EQ(a.SerialIndex, 0x5A5A5A5A);
        EXPECT_EQ(rate.BitsPerSecond, 0x5A5A);
        EXPECT_EQ(end, 0x5A);
        EXPECT_EQ(std::u16string(nameW), u"keep");
        EXPECT_EQ(std::string(nameA), "keep");
    }
    // Checked once after all cases: no refused save or dialog call created the INI file.
    EXPECT_FALSE(platform::FileExists(ini_));

    // Without a port name the W form still gives the default rate.
    EXPECT_EQ(BrvkLoadCLSerParaW(iniW, nullptr, &rate), 3);
    EXPECT_EQ(rate.BitsPerSecond, 9600);
    EXPECT_EQ(rate.Reserved, 0x5A5A);
    // The A form takes null strings as empty ones.
    rate.BitsPerSecond = 1;
    // The rate was set to 1 just before, so the 9600 below must have been written by this call and
    // isn't left over from the W form.
    EXPECT_EQ(BrvkLoadCLSerParaA(iniA, nullptr, &rate), 0);
    EXPECT_EQ(rate.BitsPerSecond, 9600);
    // With both strings null the save reports success, yet no file appears at the fixture's path.
    EXPECT_EQ(BrvkSaveCLSerParaA(nullptr, nullptr, &rate), 0);
    EXPECT_FALSE(platform::FileExists(ini_));
}

TEST_F(ExportsTest, PortNames) {
    struct Case {
        const char* path;
        int32_t index;
        int32_t capacity;
        const char* expected;
    };
    const std::string longStem(300, 'x');
    const std::string longPath = "/opt/cl/" + longStem + ".so";
    // The stem is cut to 255 characters before the suffix is added. The name therefore has 255 + 7
    // = 262 characters and still ends with the index.
    const std::string cutName = std::string(255, 'x') + "_dll_01";
    // The index is padded to two digits but never cut: 3 gives 03 and 123 stays 123. Only the last
    // extension is dropped, so clser.abc.so keeps its inner dot. Capacity counts the terminator,
    // so 5 leaves room for "clse" and 1 for nothing.
    const Case cases[] = {
        {"/opt/cl/clserabc.so", 3, 500, "clserabc_dll_03"},
        {"/opt/cl/clserabc.so", 0, 500, "clserabc_dll_00"},
        {"/opt/cl/clserabc.so", 123, 500, "clserabc_dll_123"},
        {"/opt/cl/clserabc.so", 3, 5, "clse"},
        {"/opt/cl/clserabc.so", 3, 1, ""},
        {"/opt/cl/clser.abc.so", 3, 500, "clser.abc_dll_03"},
        {"/opt/cl/clserabc", 3, 500, "clserabc_dll_03"},
        {"clserabc.so", 2147483647, 500, "clserabc_dll_2147483647"},
        {longPath.c_str(), 1, 500, cutName.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.index));
        // The extra unit behind the stated capacity is a guard: it must still be '#' after the
        // call.
        std::u16string bufW(c.capacity + 1, u'#');
        ASSERT_EQ(BrvkGenerateCLPortNameW(Utf8ToUtf16(c.path).c_str(), c.index, bufW.data(),
                                          c.capacity), 0);
        std::u16string expectedW = Utf8ToUtf16(c.expected);
        expectedW.resize(c.capacity, u'\0');  // zero-filled over the whole capacity
        EXPECT_EQ(bufW, expectedW + u'#');

        std::string bufA(c.capacity + 1, '#');
        ASSERT_EQ(BrvkGenerateCLPortNameA(c.path, c.index, bufA.data(), c.capacity), 0);
        std::string expectedA = c.expected;
        // Capacity 5 turns "clse" into four characters and one zero, so the comparison covers the
        // unused tail as well as the name.
        expectedA.resize(c.capacity, '\0');
        EXPECT_EQ(bufA, expectedA + '#');
    }
}

TEST_F(ExportsTest, AnsiPortNameIsCutOnACharacterBoundary) {
    struct Case {
        int32_t capacity;
        const char* expected;
    } cases[] = {{5, "\xE3\x82\xAB"}, {7, "\xE3\x82\xAB\xE3\x83\xA1"}, {3, ""}, {4, "\xE3\x82\xAB"}};
    // Each character of this name takes three bytes in UTF-8, and one byte goes to the terminator.
    // Capacity 7 leaves 6 bytes for two characters, 5 and 4 have room for one, and 3 leaves 2
    // bytes, too few for any.
    for (const Case& c : cases) {
        std::string buf(c.capacity, '#');
        ASSERT_EQ(BrvkGenerateCLPortNameA("/opt/cl/\xE3\x82\xAB\xE3\x83\xA1\xE3\x83\xA9.so", 3, buf.data(),
                                          c.capacity), 0);
        std::string expected = c.expected;
        // The bytes of a character that did not fit must be zero too, not a partial sequence.
        expected.resize(c.capacity, '\0');
        EXPECT_EQ(buf, expected) << c.capacity;
    }
}

TEST_F(ExportsTest, SettingRecordRoundTrip) {
    const char16_t* section = u"CAMERA_COMM_Ch00";
    CLSettingParaW in{};
    std::u16string path = u"/opt/カメラ/libclserabc.so";
    // Copies no terminator. The record was zero-initialised, so the unit after the path is already
    // zero.
    std::copy(path.begin(), path.end(), in.DllPath);
    in.SerialIndex = 7;
    ASSERT_EQ(BrvkSaveCLSettingParaW(iniW_.c_str(), section, &in), 0);
    // The default "@" tells a missing key from one stored with an empty value.
    EXPECT_EQ(platform::IniReadString(ini_, "CAMERA_COMM_Ch00", "CameraLink DLL", "@"),
              "/opt/カメラ/libclserabc.so");
    EXPECT_EQ(platform::IniReadString(ini_, "CAMERA_COMM_Ch00", "CameraLink Serial Index", "@"),
              "7");

    CLSettingParaW out;
    // Filled with a nonzero pattern, so that the comparison of the whole record below succeeds
    // only if loading also clears the field behind the path.
    std::memset(&out, 0x5A, sizeof out);
    ASSERT_EQ(BrvkLoadCLSettingParaW(iniW_.c_str(), section, &out), 0);
    EXPECT_EQ(0, std::memcmp(&in, &out, sizeof in));

    CLSettingParaA outA;
    std::memset(&outA, 0x5A, sizeof outA);
    ASSERT_EQ(BrvkLoadCLSettingParaA(ini_.c_str(), "CAMERA_COMM_Ch00", &outA), 0);
    EXPECT_STREQ(outA.DllPath, "/opt/カメラ/libclserabc.so");
    // The field was full of 0x5A, so a zero in its last byte shows that the load wrote up to the
    // end.
    EXPECT_EQ(outA.DllPath[sizeof outA.DllPath - 1], 0);
    EXPECT_EQ(outA.SerialIndex, 7);

    // The A form writes what the W form reads.
    CLSettingParaA inA{};
    std::strcpy(inA.DllPath, "/opt/cl/libclserxyz.so");
    // A negative index must survive both ways: neither saving nor loading limits it to the range
    // of the dialog.
    inA.SerialIndex = -2;
    ASSERT_EQ(BrvkSaveCLSettingParaA(ini_.c_str(), "Other", &inA), 0);
    ASSERT_EQ(BrvkLoadCLSettingParaW(iniW_.c_str(), u"Other", &out), 0);
    EXPECT_EQ(std::u16string(out.DllPath), u"/opt/cl/libclserxyz.so");
    EXPECT_EQ(out.SerialIndex, -2);

    // A section without the keys: empty path, index 0, result 0.
    std::memset(&out, 0x5A, sizeof out);
    // The earlier saves created the file, so this is the case of a missing section in an existing
    // INI file, and it counts as success.
    ASSERT_EQ(BrvkLoadCLSettingParaW(iniW_.c_str(), u"Missing", &out), 0);
    EXPECT_TRUE(AllZero(out));
}

TEST_F(ExportsTest, UnterminatedPathFieldIsReadUpToItsSize) {
    CLSettingParaW w{};
    // Fills all 260 units and leaves no terminator, so a reader that looks for one would run on
    // into SerialIndex.
    std::fill(std::begin(w.DllPath), std::end(w.DllPath), u'w');
    w.SerialIndex = 0x41;  // would read as one more character past the field
    ASSERT_EQ(BrvkSaveCLSettingParaW(iniW_.c_str(), u"W", &w), 0);
    EXPECT_EQ(platform::IniReadString(ini_, "W", "CameraLink DLL", ""), std::string(260, 'w'));

    CLSettingParaA a{};
    std::fill(std::begin(a.DllPath), std::end(a.DllPath), 'a');
    a.SerialIndex = 0x41;
    ASSERT_EQ(BrvkSaveCLSettingParaA(ini_.c_str(), "A", &a), 0);
    EXPECT_EQ(platform::IniReadString(ini_, "A", "CameraLink DLL", ""), std::string(260, 'a'));

    // Loading cuts to 259 characters and a terminator.
    CLSettingParaW back;
    ASSERT_EQ(BrvkLoadCLSettingParaW(iniW_.c_str(), u"W", &back), 0);
    // One of the 260 stored characters is lost to the terminator. Building the string relies on
    // that terminator being there.
    EXPECT_EQ(std::u16string(back.DllPath), std::u16string(259, u'w'));
}

TEST_F(ExportsTest, RateRoundTrip) {
    CLSerPara in{0, 115200};
    ASSERT_EQ(BrvkSaveCLSerParaW(iniW_.c_str(), u"clserabc_dll_07", &in), 0);
    EXPECT_EQ(platform::IniReadString(ini_, "clserabc_dll_07", "CL V1.1 Bits per Second", ""),
              "115200");
    // Starts with values that differ from the saved ones, so it shows which fields the load
    // writes.
    CLSerPara out{-4, 0};
    // Saved through the W form and read through the A form, so both must use the same section and
    // key.
    ASSERT_EQ(BrvkLoadCLSerParaA(ini_.c_str(), "clserabc_dll_07", &out), 0);
    EXPECT_EQ(out.BitsPerSecond, 115200);
    EXPECT_EQ(out.Reserved, -4);  // never touched
    // Only port 07 has a rate. For port 08 the 115200 still in the record must give way to the
    // default, and the result is still 0.
    ASSERT_EQ(BrvkLoadCLSerParaW(iniW_.c_str(), u"clserabc_dll_08", &out), 0);
    EXPECT_EQ(out.BitsPerSecond, 9600);
}

// Holds only while no dialog has been confirmed in this process, because the exports share one
// last selection.
TEST_F(ExportsTest, LastSelectBeforeAnyDialogIsEmpty) {
    CLSettingParaW w;
    std::memset(&w, 0x5A, sizeof w);
    ASSERT_EQ(BrvkGetLastSelectW(&w), 0);
    EXPECT_TRUE(AllZero(w));
    CLSettingParaA a;
    std::memset(&a, 0x5A, sizeof a);
    ASSERT_EQ(BrvkGetLastSelectA(&a), 0);
    EXPECT_TRUE(AllZero(a));
}

TEST_F(ExportsTest, LanguageRule) {
    platform::IniWriteString(folder_.File("force.ini"), "Internationalize", "Force English", "1");
    // "yes" is the counterexample: a value that is no number does not force English, as the third
    // case shows.
    platform::IniWriteString(folder_.File("word.ini"), "Internationalize", "Force English", "yes");
    const std::u16string force = Utf8ToUtf16(folder_.File("force.ini"));
    const std::u16string word = Utf8ToUtf16(folder_.File("word.ini"));
    struct Case {
        const char* lang;
        const char16_t* ini;
        int32_t expected;
    };
    // Result 0 is Japanese and 1 is English. The INI file can only turn Japanese into English: an
    // English locale stays at 1 with no file and with a value that forces nothing.
    const Case cases[] = {
        {"ja_JP.UTF-8", nullptr, 0},
        {"ja_JP.UTF-8", force.c_str(), 1},
        {"ja_JP.UTF-8", word.c_str(), 0},
        {"en_US.UTF-8", nullptr, 1},
        {"en_US.UTF-8", word.c_str(), 1},
    };
    // These variables take precedence over LANG, so any of them set in the caller's environment
    // would decide the language in place of the case.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(var);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        ::setenv("LANG", c.lang, 1);
        // -1 is neither result, so a call that leaves the index alone is noticed. It is set again
        // before the A form for the same reason, or the W form's result would pass for it.
        brevik::LanguageIndex = -1;
        BrvkInitW(c.ini);
        EXPECT_EQ(brevik::LanguageIndex, c.expected);
        brevik::LanguageIndex = -1;
        // The temporary UTF-8 string lives until the end of the full expression, so the pointer
        // stays valid during the call.
        BrvkInitA(c.ini ? platform::Utf16ToUtf8(c.ini).c_str() : nullptr);
        EXPECT_EQ(brevik::LanguageIndex, c.expected);
    }
}

}  // namespace
