#pragma once
// What the console edit tests share: appending, copying as the operator
// does, and an edit shown in a window of its own with a font of a known size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>

#include "app/console/console_edit.h"
#include "app/console/console_text.h"

namespace console_test {

inline QString Q(const std::u16string& text) { return ConsoleUnitsText(text); }

// A colour as a window's pixels hold it: a screen of 16 bits a pixel keeps
// fewer shades than a colour names.
inline QRgb AsShown(const QColor& color) {
    QPixmap pixel(1, 1);  // of the screen's depth, as a grab is
    pixel.fill(color);
    return pixel.toImage().convertToFormat(QImage::Format_RGB32).pixel(0, 0);
}

// The view keeps exactly one line per row.
inline void ExpectOneLinePerRow(const CConsoleEdit& edit) {
    EXPECT_EQ(edit.toPlainText().split(QLatin1Char('\n')).size(), static_cast<qsizetype>(edit.Buffer().Lines().size()));
}

inline void Add(CConsoleEdit& edit, const std::u16string& text) {
    ASSERT_EQ(edit.AddText(text.data(), text.size()), 0);
    ExpectOneLinePerRow(edit);
}

inline void PressCtrl(QWidget& target, Qt::Key key) { QTest::keyClick(&target, key, Qt::ControlModifier); }

// What Ctrl+C puts on an emptied clipboard.
inline QString CopiedByCtrlC(QWidget& edit) {
    QApplication::clipboard()->clear();
    PressCtrl(edit, Qt::Key_C);
    return QApplication::clipboard()->text();
}

// Rows "r000 ...", all as long, one per line feed.
inline std::u16string NumberedRows(int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        char row[16];
        std::snprintf(row, sizeof row, "r%03d----", i);
        text += std::u16string(row, row + 8);
        if (i + 1 < count) text += u'\n';
    }
    return text;
}

// The number of the row whose text is "r000 ..." at its start.
inline int RowNumber(const QString& row) { return row.mid(1, 3).toInt(); }

// A console output on a page of its own, with the page's font at a pixel
// size, its fixed font and the console's wrap width, shown and focused.
struct ShownConsole {
    explicit ShownConsole(int width, int height, int pixelSize = 14, int32_t maxRows = 1000) {
        QFont font = page.font();
        font.setPixelSize(pixelSize);
        page.setFont(font);
        edit = new CConsoleEdit(&page);
        edit->SetFixedFont();
        edit->Configure(78, maxRows);
        edit->setGeometry(0, 0, width, height);
        page.resize(width, height);
        page.show();
        QApplication::setActiveWindow(&page);
        edit->setFocus();
    }
    int Line() const { return edit->fontMetrics().lineSpacing(); }
    QWidget* View() const { return edit->viewport(); }

    QWidget page;
    CConsoleEdit* edit;
};

}  // namespace console_test
