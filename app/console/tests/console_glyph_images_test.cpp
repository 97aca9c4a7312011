// Rows drawn from their glyphs' images show the pixels Qt draws for their
// text: each glyph as Qt blends it over the background, over a neighbour
// where they touch, for the colours and the face of the moment, on a screen
// of one device pixel to a pixel and on one of two, and at a size Qt fills
// from the glyphs' outlines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QWindow>
#include <string>
#include <vector>

#include "app/console/tests/console_edit_fixture.h"

namespace {

using namespace console_test;

// What the console's view shows on the screen after a full repaint.
QImage ViewShown(ShownConsole& console) {
    console.View()->update();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QWindow* window = console.page.windowHandle();
    const QImage shown =
        window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // In the screen's pixels.
    const qreal scale = window->devicePixelRatio();
    const QPoint at = console.View()->mapTo(&console.page, QPoint(0, 0));
    return shown.copy(QRect(at * scale, console.View()->size() * scale));
}

// What a widget shows on a screen of a number of device pixels to a pixel,
// as such a screen's backing store is painted: a painter that scales, on
// pixels of the screen's depth.
QImage ShownAtScale(QWidget& widget, qreal scale) {
    QPixmap pixmap(widget.size() * scale);
    pixmap.setDevicePixelRatio(scale);
    widget.render(&pixmap);
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// The rows as Qt lays them out and draws them, each in its own line, where
// the console shows them (no selection, no focus).
class QtRows : public QWidget {
public:
    QtRows(const CConsoleEdit& edit, std::vector<QString> rows) : edit_(edit), rows_(std::move(rows)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFont(edit.font());
        resize(edit.viewport()->size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPalette& palette = edit_.palette();
        painter.fillRect(rect(), palette.base());
        painter.setPen(palette.color(QPalette::Text));
        const int line = edit_.fontMetrics().lineSpacing();
        for (size_t i = 0; i < rows_.size(); ++i) {
            const int y = static_cast<int>(i) * line;
            painter.setClipRect(QRect(0, y, width(), line));
            QTextLayout layout(rows_[i], font(), this);
            QTextOption option;
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            layout.createLine().setLineWidth(0);
            layout.endLayout();
            layout.draw(&painter, QPointF(3, y));  // the console's margin
        }
    }

private:
    const CConsoleEdit& edit_;
    const std::vector<QString> rows_;
};

// The count of pixels that differ; where the first does.
std::string Differences(const QImage& shown, const QImage& drawn) {
    if (shown.size() != drawn.size()) return "sizes differ";
    int count = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != drawn.pixel(x, y) && count++ == 0) first = QPoint(x, y);
    if (count == 0) return {};
    return std::to_string(count) + " pixels, the first at " + std::to_string(first.x()) + "," +
           std::to_string(first.y());
}

TEST(ConsoleGlyphImages, RowsShowThePixelsQtDrawsForTheirText) {
    // Glyphs that reach into their neighbours' cells, all of printable
    // ASCII, full- and half-width Japanese (rows within the wrap width),
    // drawn as they come and all again, in other colours.
    const std::vector<std::u16string> rows = {
        u"WWWmmm___@@@|||jjj///\\\\\\ ;;; MW_jy@Q",
        u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        u"[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
        u"カメラの設定を読み込みました。ゲイン＝１２３ ｶﾒﾗ Type=LX4096",
        u">42 0123456789ABCDEF FEDCBA9876543210 GAIN_G_ODD=7",
    };
    ShownConsole console(620, 200);  // on a screen of two pixels to one too
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&console.page));
    console.edit->clearFocus();
    // The console's face, and others where installed: at a pixel size where
    // their advances fall between pixels.
    std::vector<QFont> faces = {console.edit->font()};
    for (const char* family : {"DejaVu Sans Mono", "Noto Sans Mono"}) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) continue;
        QFont face = console.edit->font();
        face.setFamilies({QString::fromLatin1(family)});
        face.setPixelSize(13);
        faces.push_back(face);
    }
    // A colour scheme changed while the console runs keeps the background
    // and brings another text colour.
    struct Colours {
        uint32_t Background;
        QColor Text;
    };
    const Colours schemes[] = {
        {0xFFFFFF, Qt::black}, {0xFFFFFF, QColor(0x80, 0, 0)}, {0x203040, QColor(0xE0, 0xE0, 0xE0)},
        {0xC0FFFF, QColor(0, 0, 0x80)}};
    for (const QFont& face : faces) {
        console.edit->setFont(face);
        for (const Colours& scheme : schemes) {
            // As the screen shows it, and on one of twice as many pixels.
            const qreal screen = console.page.devicePixelRatio();
            for (const qreal scale : {screen, 2 * screen}) {
                SCOPED_TRACE(face.family().toStdString() + ", background " + std::to_string(scheme.Background) +
                             ", text " + scheme.Text.name().toStdString() + ", scale " +
                             QString::number(scale).toStdString());
                QPalette palette = console.page.palette();
                palette.setColor(QPalette::Text, scheme.Text);
                console.page.setPalette(palette);
                console.edit->SetBkColor(scheme.Background);
                console.edit->Clear();
                const auto shownNow = [&] {
                    return scale == screen ? ViewShown(console) : ShownAtScale(*console.View(), scale);
                };
                std::vector<QString> shown;
                for (const std::u16string& row : rows) {
                    Add(*console.edit, row + u'\n');
                    shown.push_back(Q(row));
                    shownNow();  // drawn as it comes, then all again
                }
                shown.push_back({});
                QtRows qt(*console.edit, shown);
                EXPECT_EQ(Differences(shownNow(), ShownAtScale(qt, scale)), "");
            }
        }
    }
}

// Past the size Qt keeps glyph images for, it fills the glyphs' outlines
// and the painter's hints decide whether their edges are smoothed: the
// console at such a size (a large desktop font, or a screen of several
// device pixels to a pixel) shows the pixels Qt draws too.
TEST(ConsoleGlyphImages, GlyphsFilledFromTheirOutlinesShowThePixelsQtDraws) {
    const std::vector<std::u16string> rows = {u"W@j;M gQy_|", u"カメラ ｶﾒﾗ=7"};
    ShownConsole console(560, 400);  // within the screen at two device pixels to a pixel
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&console.page));
    console.edit->clearFocus();
    QFont face = console.edit->font();
    face.setPixelSize(72);
    console.edit->setFont(face);
    std::vector<QString> shown;
    for (const std::u16string& row : rows) {
        Add(*console.edit, row + u'\n');
        shown.push_back(Q(row));
    }
    shown.push_back({});
    QtRows qt(*console.edit, shown);
    EXPECT_EQ(Differences(ViewShown(console), ShownAtScale(qt, console.page.devicePixelRatio())), "");
}

}  // namespace
