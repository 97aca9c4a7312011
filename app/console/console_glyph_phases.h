#pragma once
// The places within a pixel at which a face's glyphs draw apart. The
// painter keeps a glyph's place to a 64th of a pixel, but draws each glyph
// at only a few places within its pixel and the same pixels for every place
// between two of them; which few depends on the face and is found by
// drawing some glyphs of it at each 64th once.
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <array>
#include <cstdint>

// Draws glyphs on an image as a painter with the render hints draws them
// on a device of its format.
void ConsoleDrawGlyphs(QImage& image, QPainter::RenderHints hints, const QColor& pen, const QPointF& origin,
                       const QGlyphRun& glyphs);

class CConsoleGlyphPhases {
public:
    static constexpr int kPhases = 64;  // a glyph's place within its pixel, as the painter keeps it

    // Measures the face as the painter draws it on a device of the format,
    // with the glyphs' baseline as given; nothing when it was measured so. Until a
    // face is measured, and for a face without the glyphs to try, each
    // place is one of its own.
    void Measure(const QRawFont& face, QImage::Format format, QPainter::RenderHints hints, qreal baseline);
    // The place a phase (64ths of a pixel) draws as, from 0 on.
    int Of(int phase) const { return of_[static_cast<size_t>(phase)]; }

private:
    struct Measured {
        QRawFont Face;
        QImage::Format Format = QImage::Format_Invalid;
        QPainter::RenderHints Hints;
        qreal Baseline = 0;
        bool operator==(const Measured&) const = default;
    };

    Measured measured_;
    std::array<std::uint8_t, kPhases> of_ = Apart();

    static std::array<std::uint8_t, kPhases> Apart();
};
