#pragma once
// A row of a console output whose characters are all its face's own,
// measured and drawn without laying the row out. In a fixed-pitch face, a
// character the face draws itself is the same glyph with the same advance
// wherever it stands between others, so such a row is as wide as its
// characters' advances added up and draws as their glyphs side by side.
// Each character is measured once, among digits. That holds for units below
// the combining marks, each a character of its own, and not for those
// another face draws (a proportional fallback kerns), nor at the end of a
// row for one that draws otherwise there (a soft hyphen shows there or not
// by the character before it); a face in which two printable ASCII
// characters draw otherwise together than apart (ligatures, kerning) has no
// such rows. Other rows need their layout.
// A character another face draws is shaped apart from the face's own
// around it, so a row where no two of them stand together is still as wide
// as its characters' advances (a carriage return shown as U+FFFD from a
// fallback face): such a row is measured so, and drawn by its layout.
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <array>
#include <optional>
#include <string>

#include "app/console/console_text.h"

class QPaintDevice;

class CConsoleRowGlyphs {
public:
    // The face and the device the rows are laid out for; what was measured
    // stays while they do.
    void Reset(const QFont& font, const QPaintDevice* device);
    // The width of a row, or none when only its layout tells it.
    std::optional<double> Width(const std::u16string& row);
    // The glyphs of a row where its layout draws them, from the row's top
    // left corner; none when only its layout tells them.
    std::optional<QGlyphRun> Glyphs(const std::u16string& row);

private:
    static constexpr char16_t kFirst = 0x01;  // a 0 ends the text
    static constexpr char16_t kEnd = kConsoleFirstJoining;
    static constexpr quint32 kHidden = ~0u;   // no glyph drawn

    // A character as it stands in a row: its advance and its glyph, or
    // that another face draws it.
    struct Drawn {
        double Advance = 0;
        quint32 Glyph = kHidden;
        bool Foreign = false;
        bool operator==(const Drawn&) const = default;
    };
    struct Character {
        enum class Kind { Unmeasured, Own, Foreign, Other } Is = Kind::Unmeasured;
        Drawn Between;
        bool MayEnd = false;  // draws at the end of a row as between others
    };

    // The row's characters, each measured, when all are the face's own, or
    // also drawn by other faces where none of those stands next to another;
    // their advances added to a width where one is given.
    bool Measured(const std::u16string& row, bool foreign, double* width);
    Character Measure(char16_t unit) const;
    // A unit after and before some digits, as laid out; none when it moves
    // the digits or draws otherwise than one glyph of the face's or all of
    // other faces.
    std::optional<Drawn> Among(char16_t unit, int before, int after) const;
    // Whether a layout's glyphs are those of the row's characters.
    bool DrawnAlike(const std::u16string& row);

    QFont font_;
    const QPaintDevice* device_ = nullptr;
    QRawFont face_;  // the face that draws the digits; none: no row is its own
    double ascent_ = 0;
    Drawn zero_;
    std::array<Character, kEnd - kFirst> characters_{};
};
