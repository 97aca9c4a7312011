#include "app/controls/image_button.h"

#include <QPainter>
#include <QPixmap>

#include "app/controls/image_strip.h"
#include "uikit/color.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kShade = 0xCCCC99;      // 0x00BBGGRR
constexpr uint32_t kDisabledOr = 0x808080;
constexpr int32_t kFocusBit = 0x10;

// One-pixel frame: the top and left edges in one colour, the bottom and
// right edges (with the top-right and bottom-left corners) in the other.
void DrawFrame(QPainter& p, const QRect& r, uint32_t topLeft, uint32_t bottomRight) {
    const QColor tl = uikit::ColorFromBgr(topLeft);
    const QColor br = uikit::ColorFromBgr(bottomRight);
    p.fillRect(r.left(), r.top(), r.width() - 1, 1, tl);
    p.fillRect(r.left(), r.top(), 1, r.height() - 1, tl);
    p.fillRect(r.right(), r.top(), 1, r.height(), br);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, br);
}

// A dotted rectangle, every other pixel.
void DrawFocusFrame(QPainter& p, const QRect& r) {
    const QColor ink = uikit::ColorFromBgr(kBlack);
    for (int x = r.left(); x <= r.right(); x += 2) {
        p.fillRect(x, r.top(), 1, 1, ink);
        p.fillRect(x, r.bottom(), 1, 1, ink);
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        p.fillRect(r.left(), y, 1, 1, ink);
        p.fillRect(r.right(), y, 1, 1, ink);
    }
}

}  // namespace

CImageButton::CImageButton(QWidget* parent, int32_t kind) : QPushButton(parent), Kind(kind) {
    // Connected first, so it runs before any handler of the owner.
    connect(this, &QPushButton::clicked, this, &CImageButton::OnClicked);
}

void CImageButton::OnClicked() {
    if (Kind == kToggle) {
        if (Checked == 0) {
            Checked = 1;
        } else if (Checked == 1) {
            Checked = 0;
        }
    }
    update();
}

void CImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();

    const QPixmap* image = ImageList ? ImageList->Image(ImageIndex) : nullptr;
    if (image) {
        const int x = r.width() >= image->width() ? (r.width() - image->width()) / 2 : 0;
        const int y = r.height() >= image->height() ? (r.height() - image->height()) / 2 : 0;
        p.drawPixmap(x, y, *image);
    }

    if (Checked != 0 || isDown()) {
        DrawFrame(p, r, kBlack, kBlack);
        DrawFrame(p, r.adjusted(1, 1, -1, -1), kShade, kShade);
    } else {
        DrawFrame(p, r, kWhite, kBlack);
        DrawFrame(p, r.adjusted(1, 1, -1, -1), kWhite, kShade);
    }

    FocusShown = hasFocus() ? kFocusBit : 0;
    if (FocusShown != 0) DrawFocusFrame(p, r.adjusted(2, 2, -2, -2));

    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(r.adjusted(1, 1, -1, -1), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, text());

    if (!isEnabled()) {
        // Sets the top bit of every colour channel: the button looks washed out.
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.fillRect(r, uikit::ColorFromBgr(kDisabledOr));
    }
}
