#pragma once
// What the console counts as one character, how wide it shows and what it
// calls a word, in one place, so that the wrap, the caret, the selection and
// the accessible text agree. A character is a grapheme cluster ("か" with a
// voiced mark, a flag, a family of joined emoji); words are taken as the
// edit control takes them by the mouse and the keys, and as Qt takes them
// for a screen reader. All are found on the text as the view shows it.
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

// Display columns of a character by its first code unit: 1 for ASCII and
// the half-width forms, 2 for everything else (a surrogate pair included).
inline int ConsoleCharWidth(char16_t unit) {
    if (unit <= 0x7F) return 1;
    if (unit >= 0xFF61 && unit <= 0xFFDC) return 1;  // half-width katakana and Hangul
    if (unit >= 0xFFE8 && unit <= 0xFFEE) return 1;  // half-width symbols
    return 2;
}

// Below the combining marks every unit is a character of its own: nothing
// there joins the unit before it.
constexpr char16_t kConsoleFirstJoining = 0x0300;
bool ConsoleEachUnitACharacter(const char16_t* text, size_t count);

// The units as they are held, no byte-order mark taken off.
QString ConsoleUnitsText(const std::u16string& text);

// The text as the view shows it: units that a text line would break at
// (carriage return, line and paragraph separators, frame marks) show as
// U+FFFD, unit for unit, so the view keeps exactly one line per row. Rows
// never hold a line feed: in text of several rows it is their separator.
QString ConsoleShownText(const char16_t* text, size_t count);
inline QString ConsoleShownText(const std::u16string& text) { return ConsoleShownText(text.data(), text.size()); }

// Where the characters of a text begin, 0 and its length included.
std::vector<int> ConsoleCharacterStops(const QString& text);

// Within a row: the start of the character that holds a unit (the unit
// itself at a boundary), the end of the character that starts at or holds
// it, and the start of the character before it. Units outside the row are
// taken as its end.
int ConsoleCharacterStart(const std::u16string& row, int unit);
int ConsoleNextCharacter(const std::u16string& row, int unit);
int ConsolePreviousCharacter(const std::u16string& row, int unit);

// Where words and the runs between them begin, 0 and the length included,
// as the edit control takes them with a double click and Ctrl+arrows: runs
// of characters between blanks and the ASCII separators, each separator an
// item of its own, and runs of blanks; by whole characters, each taken by
// its first unit. A run of Japanese is one word, whatever its script.
std::vector<int> ConsoleWordStops(const QString& text);
// The same as a screen reader is given them: Qt's word items (a run of
// Japanese split where its script changes), punctuation between them an
// item of its own, and runs of blanks.
std::vector<int> ConsoleReaderWordStops(const QString& text);
// The word or run that holds a unit (the last one at the end), as [from, to).
std::pair<int, int> ConsoleWordAt(const QString& text, int unit);
// The start of the next word after a unit, or the end; of the word before
// it, or 0. Runs of blanks are skipped, as edits move by words.
int ConsoleNextWordStart(const QString& text, int unit);
int ConsolePreviousWordStart(const QString& text, int unit);
