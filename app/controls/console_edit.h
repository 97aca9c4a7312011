#pragma once
// A read-only output area that keeps a bounded number of rows, wraps them
// itself at a number of display columns and drops the oldest row when full.
// The control never wraps; Ctrl+A selects everything, Ctrl+C copies.
#include <QPlainTextEdit>
#include <cstdint>

#include "app/controls/console_rows.h"

class CConsoleEdit : public QPlainTextEdit {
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

    bool Ready = false;
    uint32_t BkColor = 0xFFFFFF;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowChange(const ConsoleChange& change);

    clConsoleRows rows_;
};
