#pragma once
// A list of equally wide images cut from one strip, with a mask colour that
// becomes transparent.
#include <QImage>
#include <QPixmap>
#include <vector>

class ImageStrip {
public:
    ImageStrip() = default;
    ImageStrip(const QImage& strip, int cellWidth, QRgb maskColor);

    int Count() const { return static_cast<int>(images_.size()); }
    // Null outside 0 .. Count() - 1.
    const QPixmap* Image(int index) const;

private:
    std::vector<QPixmap> images_;
};

// The tool images of the main window (30 cells of 16 by 15 pixels, mask
// magenta), built on first use; needs the QApplication.
const ImageStrip& ProgramImageList();
