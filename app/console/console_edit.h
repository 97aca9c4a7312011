#pragma once
// A read-only output area that keeps a bounded number of rows, wraps them
// itself at a number of display columns and drops the oldest row when full.
// It paints only what changed or came into view, and moves what is already
// drawn when the view scrolls, so an append costs what it adds and drops,
// whatever the rows held. The control never wraps; the operator selects
// with the mouse or the keys as in a read-only edit, Ctrl+A selects
// everything, Ctrl+C copies. Screen readers read it through its accessible
// text, whose offsets count UTF-16 units of the rows joined by line feeds.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <vector>

#include "app/console/console_buffer.h"
#include "app/console/console_events.h"
#include "app/console/console_glyph_images.h"
#include "app/console/console_row_glyphs.h"
#include "app/console/console_row_layouts.h"
#include "app/console/console_widest_row.h"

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

    const clConsoleBuffer& Buffer() const { return buffer_; }

    // What the view shows: one line per row, joined by line feeds.
    QString toPlainText() const;
    // The selected part of the rows as they are held, rows joined by line feeds.
    QString SelectedText() const;
    void SelectAll();
    // The selection to the clipboard; nothing when nothing is selected.
    void Copy() const;

    // The view by offsets of the text it shows, for a screen reader.
    QString ShownText(int64_t from, int64_t to) const;
    clConsoleSelection SelectionOffsets() const;
    void SelectOffsets(int64_t anchor, int64_t caret);
    // Where the character at an offset shows in the viewport (a row's end
    // as half a space); the character under a point of it, -1 outside.
    QRectF CharacterRect(int64_t offset) const;
    int64_t OffsetAt(const QPoint& point) const;
    // Scrolls the least that shows both ends; the start wins.
    void ShowOffsets(int64_t from, int64_t to);

    bool Ready = false;
    uint32_t BkColor = 0xFFFFFF;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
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
    void hideEvent(QHideEvent* event) override;

private:
    using Place = clConsolePlace;
    enum class Scroll { ToCaret, Stay };

    const QTextLayout& LayoutOf(int64_t row) const;
    // The place nearest to a point of the viewport, or to x pixels from
    // the start of a row (clamped to the rows held).
    Place PlaceAt(const QPoint& point) const;
    Place PlaceAtX(int64_t row, qreal x) const;
    qreal XOf(Place place) const;
    // The character under a point of the viewport (the row's end past it).
    Place Under(const QPoint& point) const;
    // The word or the run between words under a point of the viewport.
    std::pair<Place, Place> WordAt(const QPoint& point) const;
    // The start of the next or the previous word, across row ends.
    Place NextWord(Place place) const;
    Place PreviousWord(Place place) const;
    // The row of the viewport's line at y; lines above the view count back.
    int64_t RowAtY(int y) const;

    // The selection from anchor to caret, both on whole characters; the
    // caret scrolled to unless the mouse placed it inside the view.
    void Select(Place anchor, Place caret, Scroll scroll = Scroll::ToCaret);
    // Moves the caret, with the anchor when not extending, and forgets the x
    // kept for up and down.
    void MoveCaret(Place to, bool extend, Scroll scroll = Scroll::ToCaret);
    // A move of the caret that keeps x, for up and down by rows.
    void MoveCaretKeepingX(int64_t row, bool extend);
    // Scrolls the least that shows a place, down and across.
    void ShowPlace(Place place);
    // The selection as the platform's primary selection, where it has one.
    void PublishSelection() const;
    // Tells assistive tools, while one listens: events, or a change of the
    // text with where it left the caret and the selection.
    void Tell(const std::vector<clConsoleEvent>& events);
    void TellChange(const clConsoleSelection& before, const clConsoleChange& change);
    // After a clear or a set-up: the caret at the start, the view anew.
    void Restart(const clConsoleSelection& before, const clConsoleChange& change);

    // Drags the selection to a point, in view or past an edge.
    void DragTo(const QPoint& point);
    void EndDrag();

    void UpdateScrollBars();
    // Moves what is drawn to where the scroll bars now put the view.
    void FollowScrollBars();
    // Repaints the rows from one to another that are in view.
    void UpdateRows(int64_t from, int64_t to);
    void MeasureRows(int64_t from);
    // Every row laid out and measured anew, for a new face or new rows.
    void Remeasure();
    int LineHeight() const;
    int VisibleRows() const;
    int64_t TopRow() const;

    clConsoleBuffer buffer_;
    mutable CConsoleRowLayouts layouts_;
    clConsoleWidestRow widest_;
    CConsoleRowGlyphs glyphs_;
    CConsoleGlyphImages glyphImages_;
    qreal lineEnd_ = 0;  // a row's end, as wide as half a space, as a selected one shows
    Place anchor_, caret_;
    qreal wantedX_ = -1;  // x kept while moving up and down; below 0: none
    // Where the pixels on the viewport were drawn: the row at the top and
    // the pixels scrolled across.
    int64_t drawnTop_ = 0;
    int drawnLeft_ = 0;

    // The left button is held for a selection; after a double click it
    // extends by whole words from the word first taken.
    struct Drag {
        bool Selecting = false;
        bool ByWords = false;
        Place FirstWordFrom, FirstWordTo;
        QPoint Point;  // last place of the held mouse, in the viewport
    } drag_;
    QBasicTimer autoScroll_;  // runs while it is held outside the viewport
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickPoint_;
};
