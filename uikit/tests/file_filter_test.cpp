/*
 * Checks by exact string comparison how pipe-separated pairs of description and pattern become a
 * Qt file-dialog filter.
 */
#include "uikit/file_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(QtFileFilter, ConvertsPipePairsToQtEntries) {
    const struct {
        const char* pipe;
        // A description keeps its own "(*.txt)", so the pattern shows twice; semicolons within a
        // pattern become spaces, and ";;" joins the entries.
        const char* qt;
    } cases[] = {
        {"Text file(*.txt)|*.txt||", "Text file(*.txt) (*.txt)"},
        {"Camera Setting(*.ini)|*.ini||", "Camera Setting(*.ini) (*.ini)"},
        {"Text file(*.txt)|*.txt", "Text file(*.txt) (*.txt)"},  // no closing "||"
        {"Libraries|*.so;*.so.*|All|*||", "Libraries (*.so *.so.*);;All (*)"},
        {"Broken|", ""},                                          // description without pattern
        {"", ""},
    };
    for (const auto& c : cases) {
        // A mismatch doesn't stop the loop, so the streamed input tells which row failed.
        EXPECT_EQ(uikit::QtFileFilter(QString::fromUtf8(c.pipe)), QString::fromUtf8(c.qt)) << c.pipe;
    }
}

TEST(QtFileFilter, KeepsJapaneseDescriptions) {
    EXPECT_EQ(uikit::QtFileFilter(QStringLiteral(u"テキスト(*.txt)|*.txt||")),
              QStringLiteral(u"テキスト(*.txt) (*.txt)"));
}

}  // namespace
