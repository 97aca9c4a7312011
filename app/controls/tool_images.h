#pragma once
// The pictures of the main window's tool buttons, drawn by the program: one
// strip of kToolImageCount cells on the mask colour.
#include <QImage>

constexpr int kToolImageCount = 30;
constexpr int kToolImageWidth = 16;
constexpr int kToolImageHeight = 15;
constexpr QRgb kToolImageMask = 0xFFFF00FF;  // magenta

// Cells with a picture of their own (the others show a plain page).
enum ToolImage {
    kImageCancelReceive = 8,
    kImageAbout = 12,
    kImageTextLoad = 16,
    kImageExit = 17,
    kImageTextSave = 19,
    kImageSelectCamera = 20,
    kImageConnect = 21,
    kImageDisconnect = 22,
    kImageCommSettings = 23,
};

QImage DrawToolImageStrip();
