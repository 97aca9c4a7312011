#pragma once
// The choice of a face for output counted in half-width columns, over the
// installed faces as a font database and a measure of them report them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace uikit {

// Advances of one face at the size it would be used at, in pixels.
struct FaceAdvances {
    bool evenlySpaced = false;  // every printable ASCII character advances as one
    int half = 0;               // ASCII, '0'
    int full = 0;               // a full-width character, あ
    int halfKana = 0;           // a half-width katakana, ｱ
};

// Evenly spaced, あ two half-width columns and ｱ one.
bool KeepsHalfWidthColumns(const FaceAdvances& face);

struct InstalledFaces {
    std::string systemFixed;                // the system's fixed-pitch family
    std::vector<std::string> fixedPitch;    // the families marked fixed pitch, in the database's order
    std::function<bool(const std::string&)> has;          // the family is installed
    std::function<FaceAdvances(const std::string&)> measure;
};

// Among the Japanese monospace face, the system's fixed-pitch face and the
// faces marked fixed pitch, in this order and as far as installed: the
// first that keeps half-width columns, else the first evenly spaced one
// (some monospace faces report proportional metrics), else none.
std::optional<std::string> ChooseFixedFace(const InstalledFaces& faces);

}  // namespace uikit
