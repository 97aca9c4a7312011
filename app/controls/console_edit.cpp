#include "app/controls/console_edit.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "uikit/color.h"
#include "uikit/fixed_font.h"

namespace {

// The text as the view shows it: units that the document would take as a
// line break (CR, line and paragraph separators, frame marks) show as
// U+FFFD, so the view keeps exactly one line per row.
QString ViewText(const std::u16string& text) {
    QString shown = QString::fromStdU16String(text);
    for (QChar& unit : shown) {
        const char16_t u = unit.unicode();
        if (u == u'\r' || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1) unit = QChar(0xFFFD);
    }
    return shown;
}

}  // namespace

CConsoleEdit::CConsoleEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Output only grows or is cleared: an undo history would only hold memory.
    document()->setUndoRedoEnabled(false);
    SetBkColor(0xFFFFFF);
}

void CConsoleEdit::Configure(int32_t wrapColumns, int32_t maxRows) {
    SetBkColor(0xFFFFFF);
    rows_.Configure(wrapColumns, maxRows);
    Ready = true;
    Clear();
}

int CConsoleEdit::Clear() {
    if (!Ready) return 1;
    rows_.Clear();
    QPlainTextEdit::clear();
    return 0;
}

int CConsoleEdit::AddText(const char16_t* text, size_t count) {
    if (!Ready) return 1;
    ShowChange(rows_.Add(text, count));
    return 0;
}

void CConsoleEdit::ShowChange(const ConsoleChange& change) {
    // The view follows the rows by the change only, so an append costs what
    // it adds, not what the console holds.
    if (change.Replaced) {
        setPlainText(ViewText(rows_.Joined()));
    } else {
        // One edit: the document's layout follows once, not per step.
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        if (change.Dropped > 0) {
            cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor,
                                static_cast<int>(change.Dropped));
            cursor.removeSelectedText();
        }
        if (!change.Appended.empty()) {
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(ViewText(change.Appended));
        }
        cursor.endEditBlock();
    }
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool CConsoleEdit::SetBkColor(uint32_t color) {
    BkColor = color;
    uikit::SetBackgroundColor(*this, color);
    return true;
}

int CConsoleEdit::SetFixedFont() {
    const QWidget* parent = parentWidget();
    if (!parent) return 1;
    // The system's fixed-pitch face at the parent's size and weight.
    QFont fixed = uikit::FixedPitchFont();
    const QFont& base = parent->font();
    if (base.pixelSize() > 0) {
        fixed.setPixelSize(base.pixelSize());
    } else {
        fixed.setPointSizeF(base.pointSizeF());
    }
    fixed.setWeight(base.weight());
    setFont(fixed);
    return 0;
}

void CConsoleEdit::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_A) {
            selectAll();
            ensureCursorVisible();
        } else if (event->key() == Qt::Key_C) {
            copy();
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}
