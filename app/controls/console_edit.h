#pragma once
// A read-only output area that keeps a bounded number of rows, wraps them
// itself at a number of display columns and drops the oldest row when full.
// It paints only the rows in view, so an append costs what it adds and
// drops, whatever the rows held. The control never wraps; the operator
// selects with the mouse or the keys as in a read-only edit, Ctrl+A selects
// everything, Ctrl+C copies. Screen readers read it through its accessible
// text.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <utility>

#include "app/controls/console_offsets.h"
#include "app/controls/console_rows.h"

class CConsoleEdit : public QAbstractScrollArea {
    Q_OBJECT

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
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class ConsoleEditAccessible;

    // A place between two characters: a row counted from the first row
    // since the last clear (so it stays put while rows drop), and a unit.
    struct Spot {
        int64_t Row = 0;
        int Unit = 0;
        auto operator<=>(const Spot&) const = default;
    };

    size_t RowIndex(int64_t row) const;
    const std::u16string& RowOf(Spot spot) const;
    Spot Clamped(Spot spot) const;
    Spot End() const;
    // The place nearest to a point of the viewport, or to x pixels from
    // the start of a row (clamped to the rows held).
    Spot SpotAt(const QPoint& point) const;
    Spot SpotAtX(int64_t row, qreal x) const;
    qreal XOf(Spot spot) const;
    // The character under a point of the viewport (the row's end past it).
    Spot Under(const QPoint& point) const;
    // Where the character at a spot shows in the viewport.
    QRectF CellOf(Spot spot) const;
    // The word (by the row's word boundaries) under a point of the viewport.
    std::pair<Spot, Spot> WordAt(const QPoint& point) const;

    // Places in the text the view shows, rows joined by line feeds.
    int64_t OffsetOf(Spot spot) const;
    Spot SpotOf(int64_t offset) const;
    // The text the view shows between two offsets.
    QString ShownText(int64_t from, int64_t to) const;

    // Moves the caret, with the anchor when not extending, forgets the x
    // kept for up and down, and scrolls to it.
    void MoveCaret(Spot to, bool extend);
    // The selection from anchor to caret, both on whole characters, the
    // caret scrolled to.
    void Select(Spot anchor, Spot caret);
    // A move of the caret that keeps x, for up and down by rows.
    void MoveCaretKeepingX(int64_t row, bool extend);
    // Scrolls the least that shows a spot, down and across.
    void ShowSpot(Spot spot);
    // The selection as the platform's primary selection, where it has one.
    void PublishSelection() const;
    // Tells assistive tools of a change of the caret or the selection.
    void NotifyCaret(Spot oldAnchor, Spot oldCaret) const;
    // Tells them of an append: oldEnd is the offset where the text ended
    // before (below 0: every row held before went), gone the units that went.
    void NotifyAppend(int64_t oldEnd, int64_t oldLength, int64_t gone);
    // Drags the selection to a point, in view or past an edge.
    void DragTo(const QPoint& point);

    void UpdateScrollBars();
    int LineHeight() const;
    int VisibleRows() const;

    clConsoleRows rows_;
    clConsoleOffsets offsets_{rows_};
    int64_t dropped_ = 0;  // rows dropped since the last clear
    Spot anchor_, caret_;
    qreal wantedX_ = -1;  // x kept while moving up and down; below 0: none

    // The left button is held for a selection; after a double click it
    // extends by whole words from the word first taken.
    bool selecting_ = false;
    bool byWords_ = false;
    Spot firstWordFrom_, firstWordTo_;
    QPoint dragPoint_;       // last place of the held mouse, in the viewport
    QBasicTimer autoScroll_;  // runs while it is held outside the viewport
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickPoint_;
};
