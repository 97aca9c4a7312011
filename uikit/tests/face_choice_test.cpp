// The choice of the face for output counted in half-width columns, over sets
// of installed faces with the Japanese monospace face and without it.
#include "uikit/face_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace uikit {
namespace {

const FaceAdvances kKeepsColumns{true, 8, 16, 8};
const FaceAdvances kNarrowFullWidth{true, 8, 15, 8};  // あ short of two columns
const FaceAdvances kWideKana{true, 8, 16, 16};        // ｱ as wide as あ
const FaceAdvances kUnevenAscii{false, 8, 16, 8};
const FaceAdvances kEvenAsciiOnly{true, 7, 12, 7};

const char kJapanese[] = "Noto Sans Mono CJK JP";

struct Face {
    std::string family;
    FaceAdvances advances;
    bool fixedPitch = true;  // as the database marks it
};

std::optional<std::string> Choose(const std::string& systemFixed, const std::vector<Face>& installed) {
    std::map<std::string, FaceAdvances> advances;
    InstalledFaces faces;
    faces.systemFixed = systemFixed;
    for (const Face& face : installed) {
        advances[face.family] = face.advances;
        if (face.fixedPitch) faces.fixedPitch.push_back(face.family);
    }
    faces.has = [&](const std::string& family) { return advances.count(family) > 0; };
    // A family that isn't installed measures as the face put in its place,
    // which may well keep the columns: it must not be chosen all the same.
    faces.measure = [&](const std::string& family) {
        const auto found = advances.find(family);
        return found == advances.end() ? kKeepsColumns : found->second;
    };
    return ChooseFixedFace(faces);
}

TEST(FaceChoice, FirstFaceThatKeepsHalfWidthColumnsElseFirstEvenlySpaced) {
    const struct {
        const char* name;
        std::string systemFixed;
        std::vector<Face> installed;
        std::optional<std::string> chosen;
    } cases[] = {
        {"an evenly spaced face whose あ is not two columns gives way",
         "Mono A", {{"Mono A", kNarrowFullWidth}, {"Mono B", kKeepsColumns}}, "Mono B"},
        {"an evenly spaced face whose ｱ is not one column gives way",
         "Mono A", {{"Mono A", kWideKana}, {"Mono B", kKeepsColumns}}, "Mono B"},
        {"a face with uneven ASCII gives way", "Mono A", {{"Mono A", kUnevenAscii}, {"Mono B", kKeepsColumns}},
         "Mono B"},
        {"only evenly spaced faces: the first of them", "Mono A",
         {{"Mono A", kNarrowFullWidth}, {"Mono B", kEvenAsciiOnly}}, "Mono A"},
        {"only evenly spaced faces after an uneven one", "Mono A",
         {{"Mono A", kUnevenAscii}, {"Mono B", kWideKana}, {"Mono C", kEvenAsciiOnly}}, "Mono B"},
        {"the Japanese face where installed", "Mono A",
         {{"Mono A", kKeepsColumns}, {kJapanese, kKeepsColumns, false}}, kJapanese},
        {"the Japanese face gives way where it doesn't keep the columns", "Mono A",
         {{"Mono A", kNarrowFullWidth}, {"Mono B", kKeepsColumns}, {kJapanese, kEvenAsciiOnly, false}}, "Mono B"},
        {"the system's face before the other fixed ones", "Mono C",
         {{"Mono A", kKeepsColumns}, {"Mono C", kKeepsColumns}}, "Mono C"},
        {"a system face that isn't installed is passed over", "Monospace",
         {{"Mono A", kNarrowFullWidth}, {"Mono B", kKeepsColumns}}, "Mono B"},
        {"a face not marked fixed pitch is no candidate", "Mono A",
         {{"Mono A", kEvenAsciiOnly}, {"Sans", kKeepsColumns, false}}, "Mono A"},
        {"nothing evenly spaced", "Mono A", {{"Mono A", kUnevenAscii}, {"Mono B", kUnevenAscii}}, std::nullopt},
        {"no face at all", "Monospace", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Choose(c.systemFixed, c.installed), c.chosen);
    }
}

}  // namespace
}  // namespace uikit
