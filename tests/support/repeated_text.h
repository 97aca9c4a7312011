#pragma once
// Long test texts of one character or sequence, in whatever encoding its
// bytes are given.
#include <string>
#include <string_view>

namespace testsupport {

inline std::string Repeated(std::string_view text, int count) {
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

}  // namespace testsupport
