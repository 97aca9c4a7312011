// Rows of the console face's own characters, measured and drawn from their
// characters' glyphs: as wide as their layouts and drawn pixel for pixel as
// their layouts draw them; rows that only a layout can tell get nothing.
#include "app/console/console_row_glyphs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/console/console_row_layouts.h"
#include "app/console/console_text.h"
#include "uikit/fixed_font.h"

namespace {

// Camera bytes handed over one unit each, as the console receives them.
std::u16string AsUnits(const std::string& bytes) {
    std::u16string units;
    for (const char b : bytes) units += static_cast<char16_t>(static_cast<unsigned char>(b));
    return units;
}

QFont ConsoleFace(int pixels) {
    QFont base;
    base.setPixelSize(pixels);
    return uikit::FixedPitchFont(base);
}

// A row laid out as the view shows it.
std::unique_ptr<QTextLayout> LayOut(const std::u16string& row, const QFont& face, const QPaintDevice* device) {
    return CConsoleRowLayouts::LayOut(ConsoleShownText(row), face, device);
}

double LaidOutWidth(const std::u16string& row, const QFont& face, const QPaintDevice* device) {
    return CConsoleRowLayouts::XOf(*LayOut(row, face, device), static_cast<int>(row.size()));
}

// A row drawn on white as the view draws it: by its layout or its glyphs.
QImage Drawn(const std::u16string& row, const QFont& face, const QPaintDevice* device,
             const std::optional<QGlyphRun>& glyphs) {
    QImage image(static_cast<int>(LaidOutWidth(row, face, device)) + 20, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    const QPointF at(3, 5);
    if (glyphs)
        painter.drawGlyphRun(at, *glyphs);
    else
        LayOut(row, face, device)->draw(&painter, at);
    return image;
}

TEST(ConsoleRowGlyphs, RowsOfTheFacesOwnCharactersAreMeasuredAndDrawnAsLaidOut) {
    const struct {
        const char* name;
        std::u16string row;
        bool own;
    } cases[] = {
        {"printable ASCII", u">12 0123456789ABCDEF FEDCBA9876543210 GAIN_G_ODD=123", true},
        {"Japanese in UTF-8, a unit a byte", AsUnits("カメラの設定を読み込みました。ｶﾒﾗ"), true},
        {"blanks at the end", u"ab   ", true},
        {"a no-break space, DEL", u"a\u00A0b\u007F", true},
        {"a soft hyphen between", u"a\u00ADb", true},
        {"a soft hyphen last", u"ab\u00AD", false},
        {"nothing", u"", true},
        {"a tab", u"a\tb", false},
        {"Japanese", u"GAIN \u3042\u3044", false},
        {"a combining mark", u"e\u0301", false},
    };
    QWidget device;
    for (const int pixels : {12, 14, 20}) {
        const QFont face = ConsoleFace(pixels);
        ASSERT_TRUE(uikit::IsEvenlySpaced(face));
        CConsoleRowGlyphs rows;
        rows.Reset(face, &device);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << pixels << " px");
            const std::optional<double> width = rows.Width(c.row);
            const std::optional<QGlyphRun> glyphs = rows.Glyphs(c.row);
            ASSERT_EQ(width.has_value(), c.own);
            ASSERT_EQ(glyphs.has_value(), c.own);
            if (!c.own) continue;
            EXPECT_EQ(*width, LaidOutWidth(c.row, face, &device));
            EXPECT_EQ(Drawn(c.row, face, &device, glyphs), Drawn(c.row, face, &device, std::nullopt));
        }
    }
}

// Each character the face draws itself, next to each other such character:
// no pair of them is shaped otherwise than the two apart.
TEST(ConsoleRowGlyphs, NoPairOfTheFacesOwnCharactersIsShapedTogether) {
    QWidget device;
    const QFont face = ConsoleFace(14);
    CConsoleRowGlyphs rows;
    rows.Reset(face, &device);
    std::vector<char16_t> own;
    for (char16_t unit = 0x20; unit < kConsoleFirstJoining; ++unit)
        if (rows.Glyphs({u'0', unit, u'0'})) own.push_back(unit);
    ASSERT_GE(own.size(), 0x7Fu - 0x20u);
    for (const char16_t first : own) {
        std::u16string row;
        for (const char16_t second : own) row += {first, second};
        row += u'0';
        SCOPED_TRACE(testing::Message() << "after U+" << std::hex << int(first));
        const std::optional<double> width = rows.Width(row);
        const std::optional<QGlyphRun> glyphs = rows.Glyphs(row);
        ASSERT_TRUE(width && glyphs);
        const auto layout = LayOut(row, face, &device);
        EXPECT_EQ(*width, CConsoleRowLayouts::XOf(*layout, static_cast<int>(row.size())));
        QList<quint32> laidOut;
        QList<QPointF> at;
        for (const QGlyphRun& run : layout->glyphRuns()) {
            laidOut += run.glyphIndexes();
            at += run.positions();
        }
        EXPECT_EQ(glyphs->glyphIndexes(), laidOut);
        EXPECT_EQ(glyphs->positions(), at);
    }
}

// A character another face draws is shaped apart from the face's own: a
// row where none of them stands next to another is as wide as laid out,
// unshaped, and is drawn by its layout. A carriage return shows as U+FFFD,
// which the face may lack. Rows of them one next to another need their layout.
TEST(ConsoleRowGlyphs, RowsWithCharactersOfOtherFacesApartAreMeasuredAsLaidOut) {
    QWidget device;
    bool othersFound = false;
    for (const int pixels : {12, 14, 20}) {
        const QFont face = ConsoleFace(pixels);
        const auto family = [&](const std::u16string& text) {
            const QList<QGlyphRun> runs = LayOut(text, face, &device)->glyphRuns();
            return runs.isEmpty() ? QString() : runs.front().rawFont().familyName();
        };
        std::u16string others;
        for (char16_t unit = 0x20; unit < kConsoleFirstJoining && others.size() < 2; ++unit)
            if (!family(std::u16string(1, unit)).isEmpty() && family(std::u16string(1, unit)) != family(u"0"))
                others += unit;
        CConsoleRowGlyphs rows;
        rows.Reset(face, &device);
        std::vector<std::u16string> apart = {u">12 GAIN_G_ODD=123\r", u"\ra\rb\r"};
        if (others.size() == 2) {
            othersFound = true;
            apart.push_back({u'W', u'a', u' ', others[0]});
            apart.push_back({others[0], u'W', u'a'});
            apart.push_back({u'a', others[0], u'b', others[1], u'c'});
            const std::u16string together = u"Wa " + others;
            EXPECT_FALSE(rows.Width(together).has_value());
            EXPECT_FALSE(rows.Glyphs(together).has_value());
        }
        for (const std::u16string& row : apart) {
            SCOPED_TRACE(testing::Message() << ConsoleUnitsText(row).toStdString() << ", " << pixels << " px");
            const std::optional<double> width = rows.Width(row);
            ASSERT_TRUE(width.has_value());
            EXPECT_EQ(*width, LaidOutWidth(row, face, &device));
            const std::optional<QGlyphRun> glyphs = rows.Glyphs(row);
            if (row.find_first_of(others) != std::u16string::npos) {
                EXPECT_FALSE(glyphs.has_value());
            }
            if (glyphs) {
                EXPECT_EQ(Drawn(row, face, &device, glyphs), Drawn(row, face, &device, std::nullopt));
            }
        }
    }
    if (!othersFound) GTEST_SKIP() << "no other face draws a unit below the combining marks: carriage returns only";
}

TEST(ConsoleRowGlyphs, AProportionalFaceLeavesEveryRowToItsLayout) {
    QWidget device;
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(14);
    if (uikit::IsEvenlySpaced(face)) GTEST_SKIP() << "the face at hand is fixed-pitch";
    CConsoleRowGlyphs rows;
    rows.Reset(face, &device);
    EXPECT_FALSE(rows.Width(u"AV Wa").has_value());
    EXPECT_FALSE(rows.Glyphs(u"AV Wa").has_value());
}

}  // namespace
