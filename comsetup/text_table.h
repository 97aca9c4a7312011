#pragma once
// The library's bilingual texts {Japanese, English}, chosen by LanguageIndex.
#include <QString>

namespace parvex {

enum TextId {
    kTextCancel = 1,
    kTextDialogTitle = 2,
    kTextStep1 = 3,
    kTextStep2 = 4,
    kTextBitsPerSecond = 6,  // labels of the five parameter rows follow in order
    kTextNone = 13,
    kTextOdd = 14,
    kTextEven = 15,
    kTextXonXoff = 16,
    kTextHardware = 17,
    kTextNoPort = 23,
    kTextNotCompleted = 25,
    kTextCount = 26,
};

// The text in the language of LanguageIndex.
QString Text(int id);

}  // namespace parvex
