// Every caption and label of the camera pages fits its control, in English
// and in Japanese, with the program's font.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "app/pages/cam_memory_page.h"
#include "app/pages/lm_panel1.h"
#include "app/pages/lm_panel2.h"
#include "app/pages/tests/page_test_support.h"
#include "uikit/tests/text_fit.h"

namespace {

template <class Page>
void ExpectTextsFit(int32_t language, const char* pageName) {
    SCOPED_TRACE(testing::Message() << pageName << ", language " << language);
    LanguageScope scope(language);
    Page page;
    page.CreatePage(nullptr);
    // The page's own area: no control may reach past it.
    page.resize(page.minimumSize());
    page.show();
    const QStringList cut = uikit::CutOffTexts(page);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    // Every label, button and group of the page was given its text.
    int texts = 0;
    const auto expectText = [&](const QWidget* control, const QString& text) {
        ++texts;
        EXPECT_FALSE(text.isEmpty()) << control->objectName().toStdString();
    };
    constexpr auto kOwn = Qt::FindDirectChildrenOnly;
    for (const QLabel* label : page.template findChildren<QLabel*>(QString(), kOwn)) expectText(label, label->text());
    for (const QAbstractButton* button : page.template findChildren<QAbstractButton*>(QString(), kOwn))
        expectText(button, button->text());
    for (const QGroupBox* group : page.template findChildren<QGroupBox*>(QString(), kOwn))
        expectText(group, group->title());
    EXPECT_GT(texts, 4);
}

TEST(TextFit, CaptionsAndLabelsFitInEnglishAndJapanese) {
    for (const int32_t language : {1, 0}) {
        ExpectTextsFit<CCamPage_LMPanel1>(language, "Control Panel");
        ExpectTextsFit<CCamPage_LMPanel2>(language, "Control Panel-2");
        ExpectTextsFit<CCamPage_CamMemory>(language, "Camera's memory");
    }
}

}  // namespace
