/*
 * Reads the version record from the running test program, then from files that have none. The
 * first test passes only if the build puts a record with the expected description into this
 * binary.
 */
#include "platform/version_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/paths.h"

namespace {

TEST(VersionRecordTest, ReadsTheRecordOfThisTestProgram) {
    const auto info = platform::ReadVersionRecord(platform::ProgramFilePath());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->description, "platform tests");
    EXPECT_FALSE(info->legal.empty());
}

TEST(VersionRecordTest, FilesWithoutARecordGiveNothing) {
    const std::string dir = std::filesystem::temp_directory_path().string() + "/vr_" +
                            std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/text.so") << "not an ELF file";
    // Like text.so, this file is shorter than the 64-byte ELF header, so the reader gives up at
    // its first read, before comparing the identification bytes.
    std::ofstream(dir + "/short.so", std::ios::binary) << "\x7F" "ELF\x02\x01";
    EXPECT_FALSE(platform::ReadVersionRecord(dir + "/text.so"));
    EXPECT_FALSE(platform::ReadVersionRecord(dir + "/short.so"));
    EXPECT_FALSE(platform::ReadVersionRecord(dir + "/missing.so"));
    EXPECT_FALSE(platform::ReadVersionRecord("/bin/sh"));  // ELF, but no record
    std::filesystem::remove_all(dir);
}

}  // namespace
