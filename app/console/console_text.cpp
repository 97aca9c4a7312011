/*
 * Splits console text into characters and words, given as ascending lists of stops.
 * ConsoleCharacterStops supplies the base, with a short cut for text whose units cannot join; the
 * caret functions search its list, and ConsoleWordStops merges its characters by class. Each list
 * begins with 0 and ends with the length, and the searches rely on both to stay inside it.
 */
#include "app/console/console_text.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <string_view>

namespace {

std::vector<int> CharacterStops(const std::u16string& row) { return ConsoleCharacterStops(ConsoleShownText(row)); }

// The separators of the edit control's words.
constexpr std::u16string_view kWordSeparators = u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";

enum class WordClass { Blank, Separator, Letter };

// Callers pass a character's first unit, so a character that is a surrogate pair is classed by its
// high surrogate and counts as Letter.
WordClass ClassOf(QChar unit) {
    if (unit.isSpace()) return WordClass::Blank;
    return kWordSeparators.find(unit.unicode()) != std::u16string_view::npos ? WordClass::Separator
                                                                             : WordClass::Letter;
}

int Clamp(const std::u16string& row, int unit) { return std::clamp(unit, 0, static_cast<int>(row.size())); }

bool StartsWord(const QString& text, int stop) { return stop < text.size() && !text.at(stop).isSpace(); }

}  // namespace

bool ConsoleEachUnitACharacter(const char16_t* text, size_t count) {
    return std::all_of(text, text + count, [](char16_t u) { return u < kConsoleFirstJoining; });
}

QString ConsoleUnitsText(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QString ConsoleShownText(const char16_t* text, size_t count) {
    // Built from the units as they are: no byte-order mark is taken off.
    QString shown(reinterpret_cast<const QChar*>(text), static_cast<qsizetype>(count));
    for (QChar& unit : shown) {
        const char16_t u = unit.unicode();
        if (u == u'\r' || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
            unit = QChar(0xFFFD);
    }
    return shown;
}

std::vector<int> ConsoleCharacterStops(const QString& text) {
    const int length = static_cast<int>(text.size());
    std::vector<int> stops{0};
    if (ConsoleEachUnitACharacter(reinterpret_cast<const char16_t*>(text.utf16()), text.size())) {
        for (int at = 1; at <= length; ++at) stops.push_back(at);
        return stops;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder gives -1 when it runs out, which ends the loop; the check after it makes sure
    // that the length is the last stop.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        stops.push_back(static_cast<int>(at));
    if (stops.back() != length) stops.push_back(length);
    return stops;
}

int ConsoleCharacterStart(const std::u16string& row, int unit) {
    unit = Clamp(row, unit);
    if (ConsoleEachUnitACharacter(row.data(), row.size())) return unit;
    const std::vector<int> stops = CharacterStops(row);
    // With stops 0, 2, 3, unit 1 finds 2 and steps back to 0, while unit 2 finds 3 and steps back
    // to 2.
    return *(std::upper_bound(stops.begin(), stops.end(), unit) - 1);
}

int ConsoleNextCharacter(const std::u16string& row, int unit) {
    unit = Clamp(row, unit);
    if (unit == static_cast<int>(row.size())) return unit;
    if (ConsoleEachUnitACharacter(row.data(), row.size())) return unit + 1;
    const std::vector<int> stops = CharacterStops(row);
    return *std::upper_bound(stops.begin(), stops.end(), unit);
}

int ConsolePreviousCharacter(const std::u16string& row, int unit) {
    unit = Clamp(row, unit);
    if (unit == 0) return 0;
    if (ConsoleEachUnitACharacter(row.data(), row.size())) return unit - 1;
    const std::vector<int> stops = CharacterStops(row);
    // The search is lower_bound, so that a unit already at a start goes to the character before:
    // with stops 0, 2, 3, both 1 and 2 give 0.
    return *(std::lower_bound(stops.begin(), stops.end(), unit) - 1);
}

std::vector<int> ConsoleWordStops(const QString& text) {
    const std::vector<int> characters = ConsoleCharacterStops(text);
    std::vector<int> stops{0};
    for (size_t i = 1; i + 1 < characters.size(); ++i) {
        const WordClass here = ClassOf(text.at(characters[i]));
        // A separator starts an item even after its like: "a..b" has the stops 0, 1, 2, 3, 4.
        if (here == WordClass::Separator || here != ClassOf(text.at(characters[i - 1])))
            stops.push_back(characters[i]);
    }
    if (!text.isEmpty()) stops.push_back(static_cast<int>(text.size()));
    return stops;
}

std::vector<int> ConsoleReaderWordStops(const QString& text) {
    std::vector<int> stops{0};
    const auto add = [&](qsizetype at) {
        if (at > stops.back()) stops.push_back(static_cast<int>(at));
    };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    // A word boundary counts where a word starts or ends, so that a run of
    // Japanese is one item; between words, blanks and what is not blank
    // (punctuation, Japanese) are items of their own.
    qsizetype scanned = 1;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        // Changes between blank and not blank go in ahead of the boundary they precede, since add
        // drops a stop that does not lie past the last one. scanned carries on between boundaries,
        // so each pair of units is compared once.
        for (; scanned < at; ++scanned)
            if (text.at(scanned).isSpace() != text.at(scanned - 1).isSpace()) add(scanned);
        if (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) add(at);
    }
    add(text.size());
    return stops;
}

std::pair<int, int> ConsoleWordAt(const QString& text, int unit) {
    if (text.isEmpty()) return {0, 0};
    const std::vector<int> stops = ConsoleWordStops(text);
    // The end is taken as the last unit, so that a stop past it exists: "ab cd" at 5 looks up 4
    // and gives 3 to 5.
    unit = std::clamp(unit, 0, static_cast<int>(text.size()) - 1);
    const auto next = std::upper_bound(stops.begin(), stops.end(), unit);
    return {*(next - 1), *next};
}

int ConsoleNextWordStart(const QString& text, int unit) {
    // In "ab  cd", with two blanks, the stop at 2 begins the blanks and is passed over, so 0 leads
    // to 4.
    for (const int stop : ConsoleWordStops(text))
        if (stop > unit && StartsWord(text, stop)) return stop;
    return static_cast<int>(text.size());
}

int ConsolePreviousWordStart(const QString& text, int unit) {
    const std::vector<int> stops = ConsoleWordStops(text);
    // Only stops strictly before the unit count: in "ab  cd", 4 leads to 0, while 5, inside the
    // second word, leads to 4.
    for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop)
        if (*stop < unit && StartsWord(text, *stop)) return *stop;
    return 0;
}
