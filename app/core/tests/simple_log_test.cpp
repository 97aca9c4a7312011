/*
 * Writes through the log class and reads the file back, checking the time stamp, whole lines from
 * two threads and the handling of a removed file or missing folder.
 */
#include "app/ports/simple_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "app/core/tests/app_fixture.h"
#include "platform/files.h"

namespace {

class SimpleLogTest : public ProgramFolderTest {
protected:
    std::vector<std::string> Lines() {
        std::string bytes;
        platform::ReadWholeFile(folder_ + "log.txt", bytes);
        std::vector<std::string> lines;
        size_t start = 0;
        // After the loop start lies behind the last CR LF, so it equals the file size only when no
        // unfinished line is left.
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
        return lines;
    }
};

TEST_F(SimpleLogTest, LinesAreStampedAndWrittenUnchanged) {
    clSimpleLog log(folder_ + "log.txt");
    // The percent signs would be changed or read missing arguments if the text were used as a
    // format.
    log.Write("Open %s %d Fail");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d{4}\.\d{2}\.\d{2} \d{2}:\d{2}:\d{2} Open %s %d Fail)")))
        << lines[0];
}

TEST_F(SimpleLogTest, TwoThreadsWriteWholeLines) {
    clSimpleLog log(folder_ + "log.txt");
    auto writer = [&log](char tag) {
        for (int i = 0; i < 300; ++i) log.Write(std::string(1, tag) + std::to_string(i) + std::string(100, tag));
    };
    std::thread a(writer, 'A'), b(writer, 'B');
    a.join();
    b.join();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 600u);
    // The threads' lines may mix in any way, but each thread's own numbers must come in order,
    // hence two counters.
    int nextA = 0, nextB = 0;
    for (const std::string& line : lines) {
        // Date, blank, time and blank take 10 + 1 + 8 + 1 = 20 characters.
        const std::string text = line.substr(20);
        int& next = text[0] == 'A' ? nextA : nextB;
        EXPECT_EQ(text, std::string(1, text[0]) + std::to_string(next) + std::string(100, text[0]));
        ++next;
    }
}

TEST_F(SimpleLogTest, RemovedFileIsCreatedAgainAndMissingFolderLosesTheLine) {
    clSimpleLog log(folder_ + "log.txt");
    log.Write("one");
    std::filesystem::remove(folder_ + "log.txt");
    log.Write("two");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(20), "two");
    clSimpleLog lost(folder_ + "missing/log.txt");
    lost.Write("dropped");  // no report, no crash
    EXPECT_FALSE(std::filesystem::exists(folder_ + "missing"));
}

}  // namespace
