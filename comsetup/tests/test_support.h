#pragma once
// Helpers of the library's tests: an injected port source, a temporary
// folder per test and scoped environment variables.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "port_list.h"
#include "port_source.h"

namespace parvex::test {

class FakePortSource : public PortSource {
public:
    FakePortSource(std::vector<std::string> names, std::vector<PortDescription> descriptions = {})
        : names_(std::move(names)), descriptions_(std::move(descriptions)) {}
    std::vector<std::string> SerialNames() const override { return names_; }
    std::vector<PortDescription> Descriptions() const override { return descriptions_; }

private:
    std::vector<std::string> names_;
    std::vector<PortDescription> descriptions_;
};

inline void UsePorts(std::vector<std::string> names, std::vector<PortDescription> descriptions = {}) {
    EnumeratePorts(FakePortSource(std::move(names), std::move(descriptions)));
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "parvex_test_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        path_ += '/';
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Sets (or, with nullopt, removes) a variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

// The user's interface language as given by LANG alone.
class ScopedLang {
public:
    explicit ScopedLang(const std::string& lang)
        : language_("LANGUAGE", std::nullopt),
          all_("LC_ALL", std::nullopt),
          messages_("LC_MESSAGES", std::nullopt),
          lang_("LANG", lang) {}

private:
    ScopedEnv language_, all_, messages_, lang_;
};

}  // namespace parvex::test
