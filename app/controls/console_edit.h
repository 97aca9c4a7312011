#pragma once
// A read-only output area that keeps a bounded number of rows, wraps them
// itself at a number of display columns and drops the oldest row when full.
// It paints only the rows in view, so an append costs what it adds and
// drops, whatever the rows held. The control never wraps; the operator
// selects with the mouse or the keys, Ctrl+A selects everything, Ctrl+C
// copies.
#include <QAbstractScrollArea>
#include <QString>
#include <cstdint>

#include "app/controls/console_rows.h"

class CConsoleEdit : public QAbstractScrollArea {
public:
    explicit CConsoleEdit(QWidget* parent = nullptr);

    // The owner's set-up: white background, the wrap width and row limit
    // (clamped), ready, cleared.
    void Configure(int32_t wrapColumns, int32_t maxRows);

    // 1 (nothing done) while not ready, else 0. AddText appends count units
    // (up to a 0 unit) and shows the end; Clear leaves one empty row.
    int AddText(const char16_t* text, size_t count);
    int Clear();

    // Sets the background colour (0x00BBGGRR) and repaints; always true.
    bool SetBkColor(uint32_t color);
    // A fixed-pitch font of the parent's size and weight: 1 without a
    // parent (font unchanged), else 0.
    int SetFixedFont();

    const clConsoleRows& Rows() const { return rows_; }

    // What the view shows: one line per row, joined by line feeds.
    QString toPlainText() const;
    // The selected part of the rows as they are held, rows joined by line feeds.
    QString SelectedText() const;
    void SelectAll();
    // The selection to the clipboard; nothing when nothing is selected.
    void Copy() const;

    bool Ready = false;
    uint32_t BkColor = 0xFFFFFF;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // A place between two characters: a row counted from the first row
    // since the last clear (so it stays put while rows drop), and a unit.
    struct Spot {
        int64_t Row = 0;
        int Unit = 0;
        auto operator<=>(const Spot&) const = default;
    };

    size_t RowIndex(int64_t row) const;
    Spot Clamped(Spot spot) const;
    Spot End() const;
    // The place nearest to a point of the viewport, or to x pixels from
    // the start of a row (clamped to the rows held).
    Spot SpotAt(const QPoint& point) const;
    Spot SpotAtX(int64_t row, int x) const;
    int XOf(Spot spot) const;
    // Moves the caret, with the anchor when not extending, and scrolls to it.
    void MoveCaret(Spot to, bool extend);
    void ShowCaret();
    void UpdateScrollBars();
    int LineHeight() const;
    int VisibleRows() const;

    clConsoleRows rows_;
    int64_t dropped_ = 0;  // rows dropped since the last clear
    Spot anchor_, caret_;
};
