// Writing settings text files and the rules by which they are read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "app/model/each_lumora.h"
#include "app/model/setting_text_reader.h"
#include "app/model/setting_text_writer.h"
#include "app/model/tests/model_test_support.h"
#include "tests/fixtures/camera/fixture_paths.h"
#include "tests/support/repeated_text.h"

namespace {

// A header with nothing taken from the clock or a camera, so that the written file can be compared
// byte for byte.
SettingTextHeader FixedHeader() {
    SettingTextHeader h;
    h.ProgramVersion = "Lumora02 Ver.1.00";
    // The tm fields count years from 1900 and months from 0, hence the subtractions.
    h.LocalTime.tm_year = 2026 - 1900;
    h.LocalTime.tm_mon = 3 - 1;
    h.LocalTime.tm_mday = 4;
    h.LocalTime.tm_hour = 5;
    h.LocalTime.tm_min = 6;
    h.LocalTime.tm_sec = 7;
    h.CameraFile = kFixtureCameraFile;
    h.TypeText = "LX-4K";
    h.VersionText = "1.02";
    h.SerialText = "";  // not sent by the camera yet
    return h;
}

// The whole expected file with its CR LF line ends: six header lines, an empty line, then the
// body. Lists without a selection stand as comment lines, so a replay passes over them.
const char kFixtureSettingText[] =
    "// Lumora02 Ver.1.00\r\n"
    "// Date = 2026/03/04 05:06:07\r\n"
    "// Camera Setting File = fixture_camera.ini\r\n"
    "// Type=LX-4K\r\n"
    "// Ver.=1.02\r\n"
    "// Serial=\r\n"
    "\r\n"
    "GGO100\r\n"
    "GGE101\r\n"
    "GBO102\r\n"
    "GRO104\r\n"
    "GRE 300,301\r\n"
    "OGO-5\r\n"
    "OGE7\r\n"
    "OBO8\r\n"
    "OBE9\r\n"
    "ORO10\r\n"
    "ORE 2,20\r\n"
    "CK 1\r\n"
    "// Video output          = Not select\r\n"
    "// Exposure mode         = Not select\r\n"
    "EXPT 100\r\n"
    "BIN1\r\n"
    "CALSW 0\r\n"
    "CALLV 4000\r\n"
    "BIN3\r\n"
    "LCMIN 10\r\n"
    "TP 1,0\r\n"
    "LINEDELAYVALUEFORSCA0\r\n";

// Saves the same camera twice, first to a new path and then over an existing file, and expects
// identical bytes both times.
TEST(SettingText, FixtureWrittenWithFixedClock) {
    TempFolder dir;
    clEachLumora camera;
    camera.LoadCameraFile(kFixtureCameraFile);
    const std::string path = dir.Path() + "settings.txt";
    ASSERT_EQ(SaveSettingTextFile(path, FixedHeader(), camera, EnglishText), 0);
    EXPECT_EQ(dir.Read("settings.txt"), kFixtureSettingText);

    // An earlier file is replaced whole.
    dir.Put("settings.txt", std::string(5000, 'x'));
    // The 5000 bytes now in the file are more than the settings text has, so a writer that did not
    // drop the old contents would leave a tail of x behind.
    ASSERT_EQ(SaveSettingTextFile(path, FixedHeader(), camera, EnglishText), 0);
    EXPECT_EQ(dir.Read("settings.txt"), kFixtureSettingText);
}

// One camera file with a single section and the body that saving it must give. With one item the
// body is either empty or one line.
struct BodyCase {
    // Printed with a failed check to tell which row it was.
    const char* name;
    const char* keys;   // section GAIN_G_ODD, label text 41
    const char* reply;  // applied before writing, or null
    // Everything after the empty line that closes the header.
    const char* body;
};

// The 16 characters of label 41 are padded to 21, and the blank before the equals sign comes from
// text 60.
const char kNotSelected[] = "// Gain  G/mono Odd      = Not select\r\n";

// Format 0 sets the number directly behind the command (X42), Format 1 puts a blank between them
// and a comma between two numbers (X 1,-2), and Format 2 gives no line. A reply without a number
// leaves 2147483647, the largest int32_t. A switch that reported 9, neither its Off 4 nor its On
// 7, is written with the On number here. A list whose index points at no entry gives the comment
// line, and for two lists one missing selection is enough for that.
const BodyCase kBodyCases[] = {
    {"disabled", "Type=2\nCommand=X\nDefault=1\n", nullptr, ""},
    {"button", "Enable=1\nType=1\nCommand=X\n", nullptr, ""},
    {"number after reply", "Enable=1\nType=3\nCommand=X\n", "X 42", "X42\r\n"},
    {"number the reply left out", "Enable=1\nType=2\nCommand=X\n", "X", "X2147483647\r\n"},
    {"switch off", "Enable=1\nType=5\nCommand=X\nOff=4\nOn=7\n", nullptr, "X4\r\n"},
    {"switch on", "Enable=1\nType=5\nCommand=X\nOff=4\nOn=7\n", "X 7", "X7\r\n"},
    {"switch neither", "Enable=1\nType=5\nCommand=X\nOff=4\nOn=7\n", "X 9", "X7\r\n"},
    {"list", "Enable=1\nType=4\nFormat=1\nCommand=X\nText0=a\nValue0=5\n", nullptr, "X 5\r\n"},
    {"list reply not in list", "Enable=1\nType=4\nCommand=X\nText0=a\nValue0=5\n", "X 6", kNotSelected},
    {"list default below -1", "Enable=1\nType=4\nCommand=X\nText0=a\nDefaultIndex=-2\n", nullptr,
     kNotSelected},
    {"empty list", "Enable=1\nType=4\nCommand=X\n", nullptr, kNotSelected},
    {"two numbers", "Enable=1\nType=6\nFormat=1\nCommand=X\nDefault=1\nDefault2=-2\n", nullptr,
     "X 1,-2\r\n"},
    {"list value first, then number",
     "Enable=1\nType=7\nFormat=1\nCommand=X\nDefault=3\nText0=a\nValue0=8\n", nullptr, "X 8,3\r\n"},
    {"number and list in Format 0", "Enable=1\nType=7\nCommand=X\nText0=a\n", nullptr, ""},
    {"two lists", "Enable=1\nType=8\nFormat=1\nCommand=X\nText0=a\nValue0=1\nText2_0=b\nValue2_0=2\n",
     nullptr, "X 1,2\r\n"},
    {"second list without selection",
     "Enable=1\nType=8\nFormat=1\nCommand=X\nText0=a\nText2_0=b\nDefaultIndex2_=1\n", nullptr,
     kNotSelected},
    {"Format 2", "Enable=1\nType=2\nFormat=2\nCommand=X\n", nullptr, ""},
};

TEST(SettingText, BodyLineByType) {
    TempFolder dir;
    // The serial text in FixedHeader is empty, so the last header line and the empty line after it
    // are fixed and mark where the body starts.
    const std::string headerEnd = "// Serial=\r\n\r\n";
    for (const BodyCase& c : kBodyCases) {
        // A new camera for each row, so that no reply or item of the row before is carried over.
        clEachLumora camera;
        camera.LoadCameraFile(dir.Put("cam.ini", std::string("[GAIN_G_ODD]\n") + c.keys));
        if (c.reply) {
            // The reply has to be accepted as one for this item; otherwise the row would only test
            // the default value.
            ASSERT_TRUE(camera.OnReceiveLine(c.reply)) << c.name;
        }
        ASSERT_EQ(SaveSettingTextFile(dir.Path() + "out.txt", FixedHeader(), camera, EnglishText), 0);
        const std::string text = dir.Read("out.txt");
        const size_t body = text.find(headerEnd);
        // Without this stop a missing header end would go unnoticed: npos plus the 14 bytes of
        // headerEnd wraps round to 13, and substr would return text from the middle of the header.
        ASSERT_NE(body, std::string::npos) << c.name;
        EXPECT_EQ(text.substr(body + headerEnd.size()), c.body) << c.name;
    }
}

// The label is put into text 60 by way of a format. A label that holds percent signs must come out
// as it is, since taken as a format itself it would read and write through arguments that nobody
// passed.
TEST(SettingText, LabelIsNeverTakenAsFormat) {
    TempFolder dir;
    clEachLumora camera;
    // A list without entries has no selection, which leads to the one line that prints the label.
    camera.LoadCameraFile(dir.Put("cam.ini", "[GAIN_G_ODD]\nEnable=1\nType=4\n"));
    // Only label 41 is replaced. Text 60 still comes from EnglishText, because its %s is the real
    // place for the label.
    auto text = [](int n) { return n == 41 ? std::string("%s %d %n") : EnglishText(n); };
    ASSERT_EQ(SaveSettingTextFile(dir.Path() + "out.txt", FixedHeader(), camera, text), 0);
    const std::string written = dir.Read("out.txt");
    // It begins with the end of the header, so a match also proves that this is the only body
    // line.
    const std::string last = "\r\n\r\n// %s %d %n = Not select\r\n";
    // Checked first because the subtraction below is unsigned and would wrap for a shorter text.
    ASSERT_GE(written.size(), last.size());
    EXPECT_EQ(written.substr(written.size() - last.size()), last);
}

// Three ways in which a target can't be written: no name at all, a folder that does not exist, and
// a path that is itself a folder.
TEST(SettingText, UnwritableTargetsReturnOne) {
    TempFolder dir;
    clEachLumora camera;
    camera.LoadCameraFile(kFixtureCameraFile);
    for (const std::string& path : {std::string(), dir.Path() + "no/such/folder/out.txt", dir.Path()})
        EXPECT_EQ(SaveSettingTextFile(path, FixedHeader(), camera, EnglishText), 1) << path;
}

// A full disk: the file size limit makes every write past it fail.
TEST(SettingText, FailedWriteKeepsTheEarlierFile) {
    TempFolder dir;
    clEachLumora camera;
    camera.LoadCameraFile(kFixtureCameraFile);
    const std::string earlier = "GGO1\r\n";
    const std::string path = dir.Put("settings.txt", earlier);

    // The limit holds for the whole process, so the old value is kept and put back as soon as the
    // save has returned.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction ignore {}, old {};
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // writer can report.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old), 0);
    // Only the soft limit is lowered. The hard limit stays, as a process without privileges could
    // not raise it again.
    rlimit small = saved;
    // The header alone is longer than 100 bytes, so the save can't complete, whatever the camera
    // holds.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later: an ASSERT here would leave the test with the limit and
    // the signal setting still in force.
    const int32_t result = SaveSettingTextFile(path, FixedHeader(), camera, EnglishText);
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_EQ(result, 1);
    EXPECT_EQ(dir.Read("settings.txt"), earlier);
    // Counts what is in the folder; the one entry allowed is the earlier file itself.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);  // no temporary file left behind
}

// A line as the reader hands it out and the step it must give. Command stays empty for skips and
// pauses, and PauseMs is 0 for everything but a pause.
struct LineCase {
    // A std::string and not a C string, because some rows have a NUL inside the line and pass its
    // length explicitly.
    std::string line;
    SettingTextAction action;
    std::string command;
    int32_t pauseMs;
    bool cut = false;  // only the line's start was held
};

using A = SettingTextAction;

// The rows fix these rules. A slash makes a comment only as the very first character; after a
// blank or a tab it belongs to a command. Leading tabs are dropped, leading blanks are kept. The
// text ends at a tab, a line feed or a NUL, but not at a CR. After "@pause" one character is
// passed over whatever it is, so "@pause1000" loses its 1 and reads 000, which is 0, while
// "@pauseX12" gives 12. A cut line is TooLong unless its command ended within the part held.
const LineCase kLineCases[] = {
    {"// comment\n", A::Skip, "", 0},
    {"/x\n", A::Skip, "", 0},
    {"\n", A::Skip, "", 0},
    {"", A::Skip, "", 0},
    {"\t\t\n", A::Skip, "", 0},
    {" /x\n", A::Command, " /x", 0},
    {"\t/x\n", A::Command, "/x", 0},
    {"ABC 100\tremark\n", A::Command, "ABC 100", 0},
    {"\t\tABC\t\n", A::Command, "ABC", 0},
    {"   \n", A::Command, "   ", 0},
    {"ABC", A::Command, "ABC", 0},
    {"ABC\r", A::Command, "ABC\r", 0},
    {std::string("ABC\0DEF\n", 8), A::Command, "ABC", 0},
    {"@pause 500\n", A::Pause, "", 500},
    {"@pause 500 ms\n", A::Pause, "", 500},
    {"@pause1000\n", A::Pause, "", 0},
    {"@pause\n", A::Pause, "", 0},
    {"@pause \n", A::Pause, "", 0},
    {"@pause\t700\n", A::Pause, "", 0},
    {"@pause  +25\n", A::Pause, "", 25},
    {"@pause\xE3\x80\x80" "250\n", A::Pause, "", 250},  // a full-width blank is one character
    {"@pause -5\n", A::Pause, "", 0},                  // a negative pause waits nothing
    {"@pause 99999999999\n", A::Pause, "", INT32_MAX},
    {"@pauseX12\n", A::Pause, "", 12},
    {"@PAUSE 1000\n", A::Command, "@PAUSE 1000", 0},
    {"@paus 1000\n", A::Command, "@paus 1000", 0},
    // Only the start of a longer line was held.
    {"ABCDEF", A::TooLong, "", 0, true},
    {"\t\t\t", A::TooLong, "", 0, true},
    {"ABC\tremark", A::Command, "ABC", 0, true},
    {"// remark", A::Skip, "", 0, true},
    {std::string("ABC\0DEF", 7), A::Command, "ABC", 0, true},
};

TEST(SettingTextReading, OneLine) {
    for (const LineCase& c : kLineCases) {
        const SettingTextStep step = InterpretSettingTextLine(c.line, c.cut);
        EXPECT_EQ(step.Action, c.action) << c.line;
        EXPECT_EQ(step.Command, c.command) << c.line;
        EXPECT_EQ(step.PauseMs, c.pauseMs) << c.line;
    }
}

// The longest line the reader holds here, as the engine's replay has it.
constexpr size_t kMaxLine = 1500;

// A line with its cut flag, comparable as a whole, so that one EXPECT_EQ covers the text and the
// flag of every line in a file.
struct ReadLine {
    std::string text;
    bool cut;
    bool operator==(const ReadLine&) const = default;
};

// gtest prints a mismatch with this operator. PrintToString shows line ends and other control
// characters as escapes, which would be invisible in raw output.
std::ostream& operator<<(std::ostream& out, const ReadLine& line) {
    return out << (line.cut ? "cut " : "") << testing::PrintToString(line.text);
}

// A file that hands out at most a few bytes a read, as a pipe or a slow
// share may.
class ShortReadSource : public platform::ByteSource {
public:
    // Takes over the file, which must not be null, since Read calls it without a check.
    ShortReadSource(std::unique_ptr<platform::ByteSource> file, size_t readSize)
        : file_(std::move(file)), readSize_(readSize) {}
    // Only the requested size is cut down; what the file returns, its end included, is passed on
    // unchanged. A readSize of SIZE_MAX changes nothing.
    ptrdiff_t Read(char* buffer, size_t size) override { return file_->Read(buffer, std::min(size, readSize_)); }

private:
    std::unique_ptr<platform::ByteSource> file_;
    size_t readSize_;
};

// Reads a file to its end and keeps each line. The path must name a regular file that can be
// opened, because the wrapped source is used without a check.
std::vector<ReadLine> Lines(const std::string& path, size_t readSize = SIZE_MAX) {
    SettingTextReader reader(std::make_unique<ShortReadSource>(platform::OpenRegularFileSource(path), readSize),
                             kMaxLine);
    std::vector<ReadLine> lines;
    // One object serves all rounds; push_back stores a copy of it.
    ReadLine line;
    while (reader.NextLine(line.text, line.cut)) lines.push_back(line);
    return lines;
}

// One file holds UTF-8 lines beside CP932 lines, so each line has to be decoded by itself.
// Whatever ended a line in the file, it comes out with a single line feed, and only a cut line or
// the last line without an end comes without one.
TEST(SettingTextReading, FileLinesAndTheirEnds) {
    TempFolder dir;
    // あ takes 3 bytes in UTF-8, so 500 of them are exactly the 1500 bytes of kMaxLine and are not
    // cut.
    const std::string jp500 = testsupport::Repeated("あ", 500);  // as long as a line is held
    // The limit counts the bytes of the file, not those after decoding: "GAIN " has 5 and 747
    // characters of 2 bytes have 1494, together 1499. One more would make 1501.
    const std::string jp747 = testsupport::Repeated("あ", 747);
    const std::string jp800 = testsupport::Repeated("\x82\xA0", 800);  // あ in CP932
    const std::string long600(600, 'A');
    const std::string path = dir.Put(
        "in.txt",
        "\xEF\xBB\xBF// header\r\n"
        "\r\n"
        "GGO100\r\n" +
            long600 + "\r\n" +  // longer than a command line: whole, for the engine to refuse
            jp500 + "\n" +
            "x" + jp500 + "\r\n" +   // held up to the last whole character
            "y" + jp500 + "\r" +     // whatever ends a cut line
            "GAIN " + jp800 + "\n" +  // cut on a CP932 character
            "GA1\rGA2\r\n"          // a CR alone ends a line as well
            "\r\r\n"                // two empty lines
            "GAIN \x82\xA0\r\n"   // CP932 line
            "LAST");
    // With a letter in front, jp500 comes to 1501 bytes. 499 characters and the letter make 1498,
    // and the two bytes still free can't hold a whole character, so they are left out.
    const std::vector<ReadLine> expected = {
        {"// header\n", false}, {"\n", false},     {"GGO100\n", false},
        {long600 + "\n", false}, {jp500 + "\n", false},
        // A cut line has no line end: its last token goes on.
        {"x" + jp500.substr(0, 3 * 499), true}, {"y" + jp500.substr(0, 3 * 499), true},
        {"GAIN " + jp747, true},
        {"GA1\n", false},        {"GA2\n", false},    {"\n", false}, {"\n", false},
        {"GAIN あ\n", false},    {"LAST", false}};
    // A CR LF split between two reads is one line end.
    for (const size_t readSize : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, SIZE_MAX}) {
        // Reads of one byte also split the byte-order mark and every character of two or three
        // bytes.
        EXPECT_EQ(Lines(path, readSize), expected) << readSize << " bytes a read";
    }
    // None of the cut lines holds a tab or a NUL that would end its command, so each must be
    // refused rather than sent in part.
    for (const ReadLine& line : expected) {
        if (line.cut) {
            EXPECT_EQ(InterpretSettingTextLine(line.text, line.cut).Action, A::TooLong) << line;
        }
    }
}

TEST(SettingTextReading, OnlyARegularFileIsRead) {
    TempFolder dir;
    // Nobody writes to this pipe, and a plain blocking open for reading would wait for a writer
    // and hang the test.
    const std::string fifo = dir.Path() + "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {dir.Path(), fifo, std::string("/dev/zero"), std::string("/dev/null"),
                                    dir.Path() + "absent.txt"}) {
        EXPECT_EQ(platform::OpenRegularFileSource(path), nullptr) << path;
    }
    // A reader without a source, as a failed open leaves it, behaves like an empty file.
    SettingTextReader reader(nullptr, kMaxLine);
    std::string line;
    bool cut = false;
    EXPECT_FALSE(reader.NextLine(line, cut));
}

// The line is far longer than memory should be used for. The reader has to hand out its start,
// pass over the rest and still find the command behind it.
TEST(SettingTextReading, AHugeLineIsReadThroughHoldingItsStartOnly) {
    // A sparse file: one line of 64 MB, then a command.
    TempFolder dir;
    const std::string path = dir.Path() + "huge.txt";
    // 64 << 20 is 67,108,864 bytes, the offset of the line feed that ends the long line.
    const off_t size = off_t{64} << 20;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, "ABC", 3, 0), 3);
    // Writing this far behind the first three bytes leaves a hole that takes up hardly any disk
    // space and reads as NUL bytes.
    ASSERT_EQ(pwrite(fd, "\nGA1\n", 5, size), 5);
    close(fd);

    SettingTextReader reader(platform::OpenRegularFileSource(path), kMaxLine);
    std::string line;
    bool cut = false;
    ASSERT_TRUE(reader.NextLine(line, cut));
    EXPECT_TRUE(cut);
    EXPECT_EQ(line.substr(0, 3), "ABC");
    EXPECT_EQ(InterpretSettingTextLine(line, cut).Command, "ABC");  // ends at its first NUL
    // At most 65,536 bytes held for a line a thousand times as long: the buffer must not grow with
    // the line.
    EXPECT_LE(reader.HeldBytes(), size_t{64} << 10);
    // The second call starts right after the long line's end, so no part of its rest turns up as a
    // line.
    ASSERT_TRUE(reader.NextLine(line, cut));
    EXPECT_EQ(line, "GA1\n");
    EXPECT_FALSE(cut);
    EXPECT_FALSE(reader.NextLine(line, cut));
}

// The commands and pauses of a file, as the replay takes them.
std::vector<std::string> Steps(const std::string& path) {
    std::vector<std::string> steps;
    for (const ReadLine& line : Lines(path)) {
        const SettingTextStep step = InterpretSettingTextLine(line.text, line.cut);
        if (step.Action == A::Command) steps.push_back(step.Command);
        if (step.Action == A::Pause) steps.push_back("pause " + std::to_string(step.PauseMs));
    }
    return steps;
}

// Takes the writer's file through the reader and the line rules. The comment lines for lists
// without selection drop out, and no command keeps a CR, because the reader has already turned CR
// LF into a line feed.
TEST(SettingTextReading, WrittenFileReplaysItsCommandLinesInOrder) {
    TempFolder dir;
    clEachLumora camera;
    camera.LoadCameraFile(kFixtureCameraFile);
    const std::string path = dir.Path() + "settings.txt";
    ASSERT_EQ(SaveSettingTextFile(path, FixedHeader(), camera, EnglishText), 0);
    const std::vector<std::string> expected = {
        "GGO100", "GGE101",   "GBO102",     "GRO104", "GRE 300,301", "OGO-5",
        "OGE7",   "OBO8",     "OBE9",       "ORO10",  "ORE 2,20",    "CK 1",
        "EXPT 100", "BIN1",   "CALSW 0",    "CALLV 4000", "BIN3",    "LCMIN 10",
        "TP 1,0", "LINEDELAYVALUEFORSCA0"};
    EXPECT_EQ(Steps(path), expected);
}

}  // namespace
