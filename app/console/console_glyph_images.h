#pragma once
// Rows of glyphs drawn from images of their glyphs as the paint device
// drew them once over the background. Blending a glyph's partly covered
// pixels costs much where Qt blends them with gamma (the faces in CFF
// outlines, whose stems it darkens, such as the CJK ones); a glyph that only
// meets the background blends to the same pixels each time, so it is
// copied from the image of its first drawing instead. A glyph whose pixels
// reach those of a glyph before it in the row is drawn by the painter over
// them, as before; so is every glyph of a row whose glyph not yet drawn
// can't be drawn apart in the paint (the row is not all in it).
#include <QBrush>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QRect>
#include <utility>

class QPainter;
class QRegion;

class CConsoleGlyphImages {
public:
    // Draws the glyphs of a row from its top left corner, in its band (the
    // painter's clip, the viewport's width) filled as given, where the paint
    // covers the painted region; false, with nothing drawn, where the
    // painter must draw them. A glyph not drawn before is drawn apart in the
    // band first, which is then filled again.
    bool Draw(QPainter& painter, const QPointF& origin, const QGlyphRun& glyphs, const QRect& band,
              const QBrush& fill, const QRegion& painted);

private:
    // A glyph at a fraction of a pixel, as the device drew it: its columns
    // from the pixel its origin falls in, the band high; none: it covers no
    // pixel.
    struct Image {
        int From = 0;
        QImage Pixels;
    };
    // What the images were drawn for; another drops them.
    struct Drawn {
        QRawFont Face;
        QRgb Pen = 0;
        QRgb Background = 0;
        QImage::Format Format = QImage::Format_Invalid;
        int Height = 0;
        qreal Baseline = 0;
        bool operator==(const Drawn&) const = default;
    };
    static constexpr qsizetype kKept = 4096;  // images; when more, all go

    // The image of a glyph at a phase; none when it isn't kept and can't be
    // drawn apart in the band.
    const Image* ImageOf(QPainter& painter, QImage& device, quint32 glyph, int phase, const QRect& band,
                         const QRegion& painted);
    // The columns of the band, from the left, where any pixel differs from
    // a colour; empty when none does.
    static std::pair<int, int> ColumnsOtherThan(const QImage& device, const QRect& band, QRgb colour);

    Drawn drawn_;
    QHash<quint64, Image> images_;
    QImage row_;
};
