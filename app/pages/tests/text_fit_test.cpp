// Every caption and label of the camera pages fits its control, in English
// and in Japanese, with the program's font.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <memory>

#include "app/pages/cam_memory_page.h"
#include "app/pages/lm_panel1.h"
#include "app/pages/lm_panel2.h"
#include "app/pages/tests/page_test_support.h"

namespace {

// The width a control offers its text, or -1 when it shows no text.
int TextRoom(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) return label->contentsRect().width();
    const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
    if (check || qobject_cast<QPushButton*>(control)) {
        auto* button = static_cast<QAbstractButton*>(control);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()
            ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents,
                             &option, button)
            .width();
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        // The title may use the box's width less the indent before it.
        return group->width() - 2 * title.left();
    }
    return -1;
}

QString ShownText(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
    return QString();
}

template <class Page>
void ExpectTextsFit(int32_t language, const char* pageName) {
    LanguageScope scope(language);
    Page page;
    page.CreatePage(nullptr);
    page.show();
    int texts = 0;
    for (QWidget* control : page.template findChildren<QWidget*>()) {
        const int room = TextRoom(control);
        if (room < 0) continue;
        const QString text = ShownText(control);
        const QFontMetrics metrics(control->font());
        ++texts;
        EXPECT_FALSE(text.isEmpty()) << pageName << " " << control->objectName().toStdString();
        EXPECT_LE(metrics.horizontalAdvance(text), room)
            << pageName << " language " << language << " control "
            << control->objectName().toStdString() << " \"" << text.toStdString() << "\"";
        EXPECT_LE(metrics.height(), control->height()) << pageName << " " << text.toStdString();
        // Inside the page's own area.
        EXPECT_TRUE(QRect(QPoint(0, 0), page.minimumSize()).contains(control->geometry()))
            << pageName << " " << control->objectName().toStdString();
    }
    EXPECT_GT(texts, 4) << pageName;
}

TEST(TextFit, CaptionsAndLabelsFitInEnglishAndJapanese) {
    for (const int32_t language : {1, 0}) {
        ExpectTextsFit<CCamPage_LMPanel1>(language, "Control Panel");
        ExpectTextsFit<CCamPage_LMPanel2>(language, "Control Panel-2");
        ExpectTextsFit<CCamPage_CamMemory>(language, "Camera's memory");
    }
}

}  // namespace
