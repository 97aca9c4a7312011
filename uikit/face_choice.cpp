#include "uikit/face_choice.h"

#include <utility>

namespace uikit {

namespace {

// The face whose full-width glyphs are exactly two half-width columns.
const char kJapaneseMonospace[] = "Noto Sans Mono CJK JP";

}  // namespace

bool KeepsHalfWidthColumns(const FaceAdvances& face) {
    return face.evenlySpaced && face.full == 2 * face.half && face.halfKana == face.half;
}

std::optional<std::string> ChooseFixedFace(const InstalledFaces& faces) {
    std::vector<std::string> families{kJapaneseMonospace, faces.systemFixed};
    families.insert(families.end(), faces.fixedPitch.begin(), faces.fixedPitch.end());
    // Each face measured once, and only until one keeps the columns.
    std::vector<std::pair<std::string, FaceAdvances>> measured;
    for (const std::string& family : families) {
        if (!faces.has(family)) continue;
        measured.emplace_back(family, faces.measure(family));
        if (KeepsHalfWidthColumns(measured.back().second)) return family;
    }
    for (const auto& [family, advances] : measured)
        if (advances.evenlySpaced) return family;
    return std::nullopt;
}

}  // namespace uikit
