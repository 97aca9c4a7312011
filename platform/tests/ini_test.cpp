/*
 * Checks the INI reader and writer against real files: tests put exact bytes on disk, call the
 * public functions, and compare the values read or the whole file afterwards. The fixture supplies
 * a folder and the path of a test.ini that doesn't exist until a test writes it, and removes the
 * folder at the end. Tests that rely on permission bits switch to an ordinary user first, because
 * root isn't held back by those bits.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "tests/support/as_user.h"

namespace fs = std::filesystem;

namespace {

class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reachable by the ordinary user of LUMORA_RUN_AS_USER().
        dir_ = testsupport::UserFolder("ini_test_");
        // With an empty folder name, test.ini would land in the current directory; a fatal failure
        // in SetUp keeps the test body from running.
        ASSERT_FALSE(dir_.empty());
        path_ = (dir_ / "test.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the bytes have reached the file
    // before the next call reads it.
    void Put(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string Contents() {
        std::string bytes;
        platform::ReadWholeFile(path_, bytes);
        return bytes;
    }
    fs::path dir_;
    std::string path_;
};

TEST_F(IniTest, ReadsValuesByTheProfileRules) {
    // Line ends are mixed on purpose. The blank after the closing quote of Name must be trimmed
    // before the quotes are looked for, and the later "name" differs only in case, so it must lose
    // to the first.
    Put("; comment=1\r\n"
        "[Alpha]\r\n"
        "Name = \"quoted value\" \r\n"
        "Single='x'\n"
        "Half=\"open\r\n"
        "NoEquals\r\n"
        "Empty=\r\n"
        "name=second\r\n"
        "[alpha]\r\n"
        "Later=1\r\n"
        "[Numbers]\r\n"
        "m1=-1\r\nhex=0x10\r\nbig=4294967294\r\nword=abc\r\nlead= 12abc\r\nwrap=4294967296\r\n");
    const auto doc = platform::IniDocument::Load(path_);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"ALPHA", "NAME", "quoted value"},  // case-insensitive; quotes removed; first match wins
        {"Alpha", "Single", "x"},
        {"Alpha", "Half", "\"open"},        // one quote only: kept
        {"Alpha", "NoEquals", "def"},
        {"Alpha", "Empty", ""},
        {"Alpha", "Later", "1"},            // a repeated section still answers
        {"Alpha", "comment", "def"},        // the comment line before any section
        {"Missing", "Name", "def"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.GetString(c.section, c.key, "def"), c.expected) << c.section << "/" << c.key;

    EXPECT_EQ(doc.GetInt("Numbers", "m1", 5), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<int32_t>(doc.GetInt("Numbers", "m1", 5)), -1);
    EXPECT_EQ(doc.GetInt("Numbers", "hex", 5), 16u);
    EXPECT_EQ(doc.GetInt("Numbers", "big", 5), 4294967294u);
    // A key that is present but has no digits gives 0; the default 5 is for absent keys only.
    EXPECT_EQ(doc.GetInt("Numbers", "word", 5), 0u);
    EXPECT_EQ(doc.GetInt("Numbers", "lead", 5), 12u);
    EXPECT_EQ(doc.GetInt("Numbers", "wrap", 5), 0u);  // modulo 2^32
    // A negative default also comes back modulo 2^32: -7 is 4294967289.
    EXPECT_EQ(doc.GetInt("Numbers", "absent", -7), static_cast<uint32_t>(-7));
}

TEST_F(IniTest, StringsAreCutToCapacityInUtf16Units) {
    Put("[S]\r\nk=abcdef\r\nj=\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\r\n");  // three kana
    EXPECT_EQ(platform::IniReadString(path_, "S", "k", "", 4), "abc");
    // Capacity 3 leaves two units after the terminator. Each kana is one UTF-16 unit but three
    // UTF-8 bytes, so six bytes come back; a count in bytes would have cut inside the first
    // character.
    EXPECT_EQ(platform::IniReadString(path_, "S", "j", "", 3), "\xE3\x81\x82\xE3\x81\x84");
    EXPECT_EQ(platform::IniReadString(path_, "S", "k", "", 0), "abcdef");
}

TEST_F(IniTest, ReadsCp932AndSkipsByteOrderMark) {
    // A byte order mark left in place would stand before the '[' and hide the section header.
    Put("\xEF\xBB\xBF[S]\r\nk=v\r\n");
    EXPECT_EQ(platform::IniReadString(path_, "S", "k", ""), "v");
    // These bytes aren't valid UTF-8, since 0x83 can't start a character; the value is expected
    // back converted to UTF-8.
    Put("[S]\r\nname=\x83\x4A\x83\x81\x83\x89\r\n");  // katakana "kamera" in CP932
    EXPECT_EQ(platform::IniReadString(path_, "S", "name", ""), "\xE3\x82\xAB\xE3\x83\xA1\xE3\x83\xA9");
}

TEST_F(IniTest, ReadNeverCreatesTheFile) {
    // No Put comes first, so the path names no file.
    EXPECT_EQ(platform::IniReadString(path_, "S", "k", "d"), "d");
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(IniTest, WritesKeepOtherBytesAndOrder) {
    Put("; keep me\r\n[First]\r\nA=1\r\n  b = 2 \r\n\r\n[Second]\nX=y\n");
    // "first" and "B" must find [First] and "b" despite the case. The replaced line takes the
    // caller's spelling and loses its blanks.
    ASSERT_TRUE(platform::IniWriteString(path_, "first", "B", "20"));
    // A new key goes right after the last one of its section, before the blank line that sets off
    // [Second].
    ASSERT_TRUE(platform::IniWriteString(path_, "First", "C", "3"));
    // A new section is added at the end after a blank line, with CRLF even though the lines just
    // before it end in LF.
    ASSERT_TRUE(platform::IniWriteString(path_, "Third", "Z", "z"));
    ASSERT_TRUE(platform::IniWriteString(path_, "Third", "W", "w"));
    EXPECT_EQ(Contents(),
              "; keep me\r\n[First]\r\nA=1\r\nB=20\r\nC=3\r\n\r\n[Second]\nX=y\n"
              "\r\n[Third]\r\nZ=z\r\nW=w\r\n");
}

TEST_F(IniTest, NewFileHoldsJustTheSection) {
    // In a new file no blank line precedes the section.
    ASSERT_TRUE(platform::IniWriteString(path_, "COM1", "Bits per Second", "9600"));
    ASSERT_TRUE(platform::IniWriteInt(path_, "COM1", "Data bits", 8));
    EXPECT_EQ(Contents(), "[COM1]\r\nBits per Second=9600\r\nData bits=8\r\n");
}

TEST_F(IniTest, LastLineWithoutLineEndGetsOne) {
    Put("[S]\r\nk=v");
    // Without the added line end, the new key would run into the old value as "k=vn=m".
    ASSERT_TRUE(platform::IniWriteString(path_, "S", "n", "m"));
    EXPECT_EQ(Contents(), "[S]\r\nk=v\r\nn=m\r\n");
}

TEST_F(IniTest, RefusedWritesChangeNothing) {
    Put("[S]\r\nk=v\r\n");
    // Written as they stand, a line break would split the entry into two lines, and "k=j" would
    // read back as key k with the value "j=x". A trailing CR or LF in a name is refused, not
    // trimmed away.
    struct Case {
        std::string path, section, key, value;
    } cases[] = {
        {"", "S", "k", "x"},          {path_, "", "k", "x"},        {path_, "S", "", "x"},
        {path_, "S", "k", "a\rb"},    {path_, "S", "k", "a\nb"},    {path_, "S\n", "k", "x"},
        {path_, "S", "k=j", "x"},     {path_, "S]", "k", "x"},      {path_, "S", "k\r", "x"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(platform::IniWriteString(c.path, c.section, c.key, c.value)) << c.section << c.key;
    EXPECT_EQ(Contents(), "[S]\r\nk=v\r\n");
}

TEST_F(IniTest, UnwritableFolderFailsAndLeavesNoTemporaryFile) {
    const std::string missing = (dir_ / "no_such_folder" / "x.ini").string();
    EXPECT_FALSE(platform::IniWriteString(missing, "S", "k", "v"));
    // The count also shows that the missing folder wasn't created.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

TEST_F(IniTest, FileThatCantBeReadIsNeitherReadNorOverwritten) {
    LUMORA_RUN_AS_USER();
    Put("[Keep]\r\nk=v\r\n");
    ASSERT_EQ(::chmod(path_.c_str(), 0200), 0);  // writable, not readable
    EXPECT_EQ(platform::IniReadString(path_, "Keep", "k", "def"), "def");
    // Taking the unreadable file for an empty one would replace it with [New] alone and lose
    // [Keep].
    EXPECT_FALSE(platform::IniWriteString(path_, "New", "a", "b"));
    // Contents needs the read permission back.
    ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
    EXPECT_EQ(Contents(), "[Keep]\r\nk=v\r\n");
}

TEST_F(IniTest, ReadOnlyFileIsNotRewritten) {
    LUMORA_RUN_AS_USER();
    // A folder of the user's own: only the file is read-only.
    char folder[] = "/tmp/ini_readonly_XXXXXX";
    // mkdtemp fills in the X's in place, so the name must be a writable array.
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/test.ini";
    const std::string before = "[App]\r\nLastConfig=a.ini\r\n";
    std::ofstream(path, std::ios::binary) << before;
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // A rename needs write permission on the folder, not on the file, so the system alone wouldn't
    // stop the replacement; the writer itself has to respect the read-only mode.
    EXPECT_FALSE(platform::IniWriteString(path, "App", "LastConfig", "b.ini"));  // a key replaced
    EXPECT_FALSE(platform::IniWriteString(path, "New", "k", "v"));               // a section added
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, before);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mode is compared too, as a replaced file could hold the same bytes under other
    // permissions.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    for (const auto& entry : fs::directory_iterator(folder))  // no temporary file left
        EXPECT_TRUE(entry.path().filename() == "test.ini" || entry.path().filename() == ".test.ini.lock")
            << entry.path();
    fs::remove_all(folder);
}

// Three children make 120 writes each, and each write reads, changes and replaces the whole file.
// Without the lock, two writers could start from the same contents, and the later rename would
// drop the key the other had just added.
TEST_F(IniTest, WritersInSeveralProcessesKeepEachOthersKeys) {
    constexpr int kWriters = 3;
    constexpr int kKeys = 60;
    const auto keyOf = [](int w, int k) {
        std::string key = "w";
        key += std::to_string(w);
        key += 'k';
        key += std::to_string(k);
        return key;
    };
    pid_t children[kWriters];
    for (int w = 0; w < kWriters; ++w) {
        children[w] = ::fork();
        ASSERT_GE(children[w], 0);
        // The child leaves through _exit, so it neither carries on with the parent's tests nor
        // runs the exit handlers copied from it.
        if (children[w] == 0) {
            bool ok = true;
            for (int k = 0; k < kKeys; ++k) {
                // The write stands before "&& ok", so an earlier failure doesn't skip the later
                // writes.
                ok = platform::IniWriteInt(path_, "S", keyOf(w, k), k) && ok;
                ok = platform::IniWriteInt(path_, "S", "shared", w) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit status, so WIFEXITED is checked first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto doc = platform::IniDocument::Load(path_);
    int lost = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k)
            if (!doc.HasKey("S", keyOf(w, k))) ++lost;
    EXPECT_EQ(lost, 0);
    // Any writer may come last, so 0, 1 and 2 all pass. An absent key would give 4294967295 from
    // the default -1 and fail.
    EXPECT_LT(doc.GetInt("S", "shared", -1), static_cast<uint32_t>(kWriters));
    const std::string text = Contents();
    EXPECT_EQ(text.find("shared="), text.rfind("shared="));  // one copy of a shared key
}

TEST_F(IniTest, NamesWithBlanksAtTheEndsReadBackAndAreWrittenOnce) {
    // The second round must find the keys written by the first; if names were compared untrimmed,
    // it would add a second copy.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(platform::IniWriteString(path_, " COM1 ", " Data bits\t", "7"));
        ASSERT_TRUE(platform::IniWriteString(path_, "COM1", "Parity", "Odd"));
    }
    EXPECT_EQ(Contents(), "[COM1]\r\nData bits=7\r\nParity=Odd\r\n");
    EXPECT_EQ(platform::IniReadString(path_, " COM1 ", " Parity ", ""), "Odd");
    EXPECT_EQ(platform::IniReadInt(path_, "\tCOM1", "Data bits", 0), 7u);
    // A section of blanks only is empty after trimming and so refused.
    EXPECT_FALSE(platform::IniWriteString(path_, "  ", "k", "v"));
}

TEST_F(IniTest, EmptySectionFindsNothing) {
    // Both headers are empty once trimmed, so neither key can be reached, even by asking for the
    // same blank name.
    Put("[]\r\nk=v\r\n[ ]\r\nj=w\r\n");
    const auto doc = platform::IniDocument::Load(path_);
    EXPECT_FALSE(doc.HasSection(""));
    EXPECT_EQ(doc.GetString("", "k", "def"), "def");
    EXPECT_EQ(doc.GetString(" ", "j", "def"), "def");
    EXPECT_EQ(platform::IniReadInt(path_, "", "k", 5), 5u);
}

TEST_F(IniTest, SymbolicLinkIsWrittenThroughToItsTarget) {
    fs::create_directories(dir_ / "real");
    const fs::path target = dir_ / "real" / "target.ini";
    std::ofstream(target, std::ios::binary) << "[S]\r\nk=v\r\n";
    const fs::path link = dir_ / "link.ini";
    // The relative target is resolved from the link's own folder, not from the current directory.
    fs::create_symlink("real/target.ini", link);
    ASSERT_TRUE(platform::IniWriteString(link.string(), "S", "n", "m"));
    // A rename onto the link's own path would have put a regular file in its place and left the
    // target unchanged.
    EXPECT_TRUE(fs::is_symlink(link));
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(target.string(), bytes));
    EXPECT_EQ(bytes, "[S]\r\nk=v\r\nn=m\r\n");
    EXPECT_EQ(platform::IniReadString(link.string(), "S", "n", ""), "m");
}

TEST_F(IniTest, OnlyRegularFilesOfSaneSizeAreRead) {
    const std::string fifo = (dir_ / "fifo.ini").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir_ / "big.ini").string();
    std::ofstream(big, std::ios::binary) << "[S]\r\nk=v\r\n";
    // 16u << 20 is 16777216 bytes, so the file is one byte over the limit. It still begins with a
    // valid k=v, so only its size can lead to "def".
    fs::resize_file(big, (16u << 20) + 1);
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end;
    // a plain read of either would hang or fill memory.
    for (const std::string& path : {fifo, std::string("/dev/zero"), big}) {
        EXPECT_EQ(platform::IniReadString(path, "S", "k", "def"), "def") << path;  // neither blocks nor grows
        EXPECT_FALSE(platform::IniWriteString(path, "S", "k", "x")) << path;
    }
    // Still a FIFO, so the refused write didn't rename a regular file over it.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(fs::file_size(big), (16u << 20) + 1);
}

}  // namespace
