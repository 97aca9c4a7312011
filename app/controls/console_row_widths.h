#pragma once
// How wide a row of a console output is laid out, found without its layout
// where that is safe. In a face whose printable ASCII all advance alike (a
// fixed-pitch face), a character the face draws itself advances by the same
// amount wherever it stands between others, so a row of such characters is
// as wide as their advances added up, the last one's as it ends a line (a
// soft hyphen shows only there); each is measured once. That holds for
// units below the combining marks, each a character of its own, and not for
// those another face draws (a proportional fallback kerns). Other rows need
// their layout.
#include <QFont>
#include <QRawFont>
#include <array>
#include <optional>
#include <string>

class QPaintDevice;

class CConsoleRowWidths {
public:
    // The face and the device the rows are laid out for; nothing measured yet.
    void Reset(const QFont& font, const QPaintDevice* device);
    // The width of a row, or none when only its layout tells it.
    std::optional<double> Of(const std::u16string& row);

private:
    static constexpr char16_t kFirst = 0x20;  // below: controls, the tab among them
    static constexpr char16_t kEnd = 0x0300;  // the combining marks
    static constexpr double kUnmeasured = -1;
    // Drawn by another face, or advancing otherwise at a row's start.
    static constexpr double kOtherFace = -2;

    // A unit's advance between others and at the end of a row.
    struct Advance {
        double Between = kUnmeasured;
        double Last = kUnmeasured;
    };

    double Width(const QString& text) const;
    Advance Measure(char16_t unit) const;

    QFont font_;
    const QPaintDevice* device_ = nullptr;
    QRawFont face_;  // the face that draws the digits; none: not fixed-pitch
    std::array<Advance, kEnd - kFirst> advances_{};
};
