#pragma once
// A temporary folder of one test, removed with everything in it, and the
// fake Camera Link serial libraries copied into it: each copy is a library
// of its own path and its own loaded instance.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/text.h"

namespace brevik_test {

class TestFolder {
public:
    TestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brevik_XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TestFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Absolute path of a file in the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Copies a fixture from the fake library folder ("libclserfull.so", ...)
    // under the given name; returns its absolute path as UTF-16.
    std::u16string CopyFake(const std::string& fixture, const std::string& as) const {
        std::filesystem::copy_file(std::string(FAKECLSER_DIR) + "/" + fixture, File(as),
                                   std::filesystem::copy_options::overwrite_existing);
        return platform::Utf8ToUtf16(File(as));
    }

private:
    std::string path_;
};

}  // namespace brevik_test
