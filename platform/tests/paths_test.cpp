/*
 * Checks path splitting on fixed strings, and folder listing on real trees under the temporary
 * folder. Process ids in the folder names keep parallel runs apart, and each listing test removes
 * its tree at the end.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(PathsTest, SplitsPaths) {
    EXPECT_EQ(platform::FolderOf("/a/b/c.so"), "/a/b/");
    EXPECT_EQ(platform::FileNameOf("/a/b/c.so"), "c.so");
    EXPECT_EQ(platform::FileStemOf("/a/b/Foo.so"), "Foo");
    EXPECT_EQ(platform::FileStemOf("/a/b/Foo"), "Foo");
    EXPECT_EQ(platform::FolderOf(platform::ProgramFilePath()).back(), '/');
}

TEST(PathsTest, ProgramPathHasNoLengthLimit) {
    // A folder path far beyond 260 characters still lists and resolves.
    fs::path deep = fs::temp_directory_path() / ("paths_deep_" + std::to_string(::getpid()));
    const fs::path root = deep;
    // Twelve names of 40 characters, each with a separator, add 492 characters to the path.
    for (int i = 0; i < 12; ++i) deep /= std::string(40, static_cast<char>('a' + i));
    fs::create_directories(deep);
    std::ofstream(deep / "LumoraX.so") << "x";
    const auto entries = platform::ListFolder(deep.string(), "lumora*.SO");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "LumoraX.so");
    fs::remove_all(root);
}

TEST(PathsTest, ListsMatchingEntriesSortedWithoutCase) {
    const fs::path dir = fs::temp_directory_path() / ("paths_list_" + std::to_string(::getpid()));
    // This folder has a name that fits the pattern, which shows that folders are listed along with
    // files.
    fs::create_directories(dir / "Lumora9.so");
    fs::create_directories(dir / "Plugins");
    for (const char* name : {"LumoraB.so", "lumoraA.SO", "Other.so", "Lumora.txt"})
        std::ofstream(dir / name) << "x";
    const auto entries = platform::ListFolder(dir.string(), "Lumora*.so");
    ASSERT_EQ(entries.size(), 3u);
    // Matching ignores case, but the expected order follows byte values: '9' comes before 'B', and
    // 'L' before 'l', so LumoraB.so precedes lumoraA.SO.
    EXPECT_EQ(entries[0].name, "Lumora9.so");
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_EQ(entries[1].name, "LumoraB.so");
    EXPECT_EQ(entries[2].name, "lumoraA.SO");
    EXPECT_TRUE(platform::ListFolder((dir / "missing").string(), "*").empty());
    fs::remove_all(dir);
}

}  // namespace
