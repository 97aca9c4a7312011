// Rows measured by their characters' advances are as wide as their layouts,
// in the console's fixed-pitch face; rows that only a layout can measure get
// no width.
#include "app/controls/console_row_widths.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QRawFont>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/controls/console_row_layouts.h"
#include "uikit/fixed_font.h"

namespace {

// QChar and char16_t are both 16 bits wide, so the units are read in place; the explicit length
// keeps any zero unit.
QString Q(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// The reference the tests measure against: the x of the position after the last unit, taken from a
// real layout, so that blanks at the end count as well.
double LaidOutWidth(const std::u16string& row, const QFont& font, const QPaintDevice* device) {
    return CConsoleRowLayouts::XOf(*CConsoleRowLayouts::LayOut(Q(row), font, device), static_cast<int>(row.size()));
}

// Camera bytes handed over one unit each, as the console receives them.
std::u16string AsUnits(const std::string& bytes) {
    std::u16string units;
    // The step through unsigned char matters where char is signed: the byte 0xE3 must become
    // U+00E3, not U+FFE3. Every unit therefore stays below U+0100, even for Japanese text.
    for (const char b : bytes) units += static_cast<char16_t>(static_cast<unsigned char>(b));
    return units;
}

QFont ConsoleFace(int pixels) {
    QFont base;
    base.setPixelSize(pixels);
    return uikit::FixedPitchFont(base);
}

TEST(ConsoleRowWidths, RowsOfTheFacesOwnCharactersAreAsWideAsLaidOut) {
    const struct {
        const char* name;
        std::u16string row;
        bool byAdvances;
    } cases[] = {
        {"printable ASCII", u">12 0123456789ABCDEF FEDCBA9876543210 GAIN_G_ODD=123", true},
        {"Japanese in UTF-8, a unit a byte", AsUnits("カメラの設定を読み込みました。ｶﾒﾗ"), true},
        {"blanks at the end", u"ab   ", true},
        {"a no-break space, DEL", u"a\u00A0b\u007F", true},
        {"a soft hyphen between", u"a\u00ADb", true},
        {"a soft hyphen last", u"ab\u00AD", true},
        {"nothing", u"", true},
        {"a tab", u"a\tb", false},
        {"Japanese", u"GAIN \u3042\u3044", false},
        {"a combining mark", u"e\u0301", false},
    };
    QWidget device;
    for (const int pixels : {12, 14, 20}) {
        const QFont face = ConsoleFace(pixels);
        // Checked first because a face that is not evenly spaced gets no widths at all.
        ASSERT_TRUE(uikit::IsEvenlySpaced(face));
        CConsoleRowWidths widths;
        widths.Reset(face, &device);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << pixels << " px");
            const std::optional<double> width = widths.Of(c.row);
            ASSERT_EQ(width.has_value(), c.byAdvances);
            if (width) {
                EXPECT_EQ(*width, LaidOutWidth(c.row, face, &device));
            }
        }
    }
}

// Each character the face draws itself, next to each other such character:
// no pair of them is shaped narrower or wider than the two alone.
TEST(ConsoleRowWidths, NoPairOfTheFacesOwnCharactersKerns) {
    QWidget device;
    const QFont face = ConsoleFace(14);
    CConsoleRowWidths widths;
    widths.Reset(face, &device);
    std::vector<char16_t> own;
    // A unit that gets a width as a row of its own counts as the face's own; the range ends before
    // the combining marks at U+0300.
    for (char16_t unit = 0x20; unit < 0x0300; ++unit)
        if (widths.Of(std::u16string(1, unit))) own.push_back(unit);
    // Asks for at least 95 units, as many as U+0020 to U+007E holds, so that the loop below cannot
    // pass with nothing to check.
    ASSERT_GE(own.size(), 0x7Fu - 0x20u);
    for (const char16_t first : own) {
        std::u16string row;
        // With a, b and c as the own characters, the row for a is aaabac: a stands before and
        // after each of them.
        for (const char16_t second : own) row += {first, second};
        const std::optional<double> width = widths.Of(row);
        ASSERT_TRUE(width.has_value());
        EXPECT_EQ(*width, LaidOutWidth(row, face, &device)) << "after U+" << std::hex << int(first);
    }
}

TEST(ConsoleRowWidths, ACharacterAnotherFaceDrawsLeavesItsRowToTheLayout) {
    QWidget device;
    const QFont face = ConsoleFace(14);
    const auto family = [&](const QString& text) {
        const QList<QGlyphRun> runs = CConsoleRowLayouts::LayOut(text, face, &device)->glyphRuns();
        return runs.isEmpty() ? QString() : runs.front().rawFont().familyName();
    };
    char16_t other = 0;
    // Looks for the first unit whose family name differs from that of the digit 0, which stands
    // for the face itself.
    for (char16_t unit = 0x20; unit < 0x0300 && !other; ++unit)
        if (family(QString(QChar(unit))) != family(QStringLiteral("0"))) other = unit;
    if (!other) GTEST_SKIP() << "the face draws every unit below the combining marks";
    CConsoleRowWidths widths;
    widths.Reset(face, &device);
    // One such character, here the last, is enough to leave the whole row without a width.
    EXPECT_FALSE(widths.Of(std::u16string(u"Wa ") + other).has_value()) << "U+" << std::hex << int(other);
}

TEST(ConsoleRowWidths, AProportionalFaceLeavesEveryRowToItsLayout) {
    QWidget device;
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(14);
    // Qt substitutes another family where the named one is absent, and that one may be
    // fixed-pitch.
    if (uikit::IsEvenlySpaced(face)) GTEST_SKIP() << "the face at hand is fixed-pitch";
    CConsoleRowWidths widths;
    widths.Reset(face, &device);
    EXPECT_FALSE(widths.Of(u"AV Wa").has_value());
}

}  // namespace
