#pragma once
// A tool button drawn by the program: one image of an image strip centred,
// its caption at the bottom and a simple 3D frame, raised or pressed. As a
// toggle it flips Checked on each click before the owner's own handler runs
// (the owner connects to clicked() after construction); the owner may set
// Checked at any time and the next painting shows it.
#include <QPushButton>
#include <cstdint>

class ImageStrip;

class CImageButton : public QPushButton {
public:
    static constexpr int32_t kPush = 0;
    static constexpr int32_t kToggle = 2;

    explicit CImageButton(QWidget* parent = nullptr, int32_t kind = kPush);

    const ImageStrip* ImageList = nullptr;  // not owned
    int32_t ImageIndex = 0;
    int32_t FocusShown = 0;  // the focus bit (0x10) of the last painting
    int32_t Checked = 0;     // 0 up, 1 down
    const int32_t Kind;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnClicked();
};
