#pragma once
// Rows of glyphs drawn from images of their glyphs as the paint device
// draws them over the background. Blending a glyph's partly covered pixels
// costs much where Qt blends them with gamma (the faces in CFF outlines,
// whose stems it darkens, such as the CJK ones); a glyph that only meets
// the background blends to the same pixels each time, so it is copied from
// the image of its first drawing instead, one image for each place within
// its pixel that the face draws apart. A glyph whose pixels reach those of
// a glyph before it in the row is drawn by the painter over them, as before.
#include <QBrush>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <optional>

#include "app/console/console_glyph_phases.h"
#include "app/console/console_recently_used.h"

class CConsoleGlyphImages {
public:
    // Draws the glyphs of a row from its top left corner, in its band (the
    // painter's clip, the viewport's width) filled as given; false, with
    // nothing drawn, where the painter must draw them.
    bool Draw(QPainter& painter, const QPointF& origin, const QGlyphRun& glyphs, const QRect& band,
              const QBrush& fill);

private:
    // A glyph at a place within its pixel, as the device draws it: its
    // columns from the pixel its origin falls in, the band high; none: it
    // covers no pixel.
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
        QPainter::RenderHints Hints;
        int Height = 0;
        qreal Baseline = 0;
        bool operator==(const Drawn&) const = default;
    };
    static constexpr qsizetype kKept = 4096;  // images; when more, the least recently used goes

    // The image of a glyph at a phase, drawn when not kept; none when it
    // may reach further than it can be drawn apart.
    const Image* ImageOf(quint32 glyph, int phase);
    // A glyph at a phase drawn alone as the device draws it.
    std::optional<Image> DrawnAlone(quint32 glyph, int phase) const;

    Drawn drawn_;
    CConsoleGlyphPhases phases_;
    CConsoleRecentlyUsed<quint64, Image> images_{kKept};
    QImage row_;
};
