#include "uikit/text_fit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <memory>

namespace {

TEST(TextFit, ReportsOnlyTheControlsThatCutTheirText) {
    QWidget window;
    const QString longText = QStringLiteral("A caption far too long for its control");
    const struct {
        QWidget* control;
        int narrowWidth;
    } controls[] = {
        {new QLabel(longText, &window), 40},
        {new QPushButton(QStringLiteral("&") + longText, &window), 60},
        {new QCheckBox(longText, &window), 60},
        {new QLineEdit(longText, &window), 60},
    };
    for (const auto& c : controls) c.control->setGeometry(0, 0, 600, 30);
    auto* group = new QGroupBox(longText, &window);
    group->setGeometry(0, 40, 600, 80);
    EXPECT_TRUE(uikit::CutOffTexts(window).isEmpty()) << uikit::CutOffTexts(window).join(QLatin1Char('\n')).toStdString();

    int n = 0;
    for (const auto& c : controls) {
        c.control->setObjectName(QString::number(++n));
        c.control->resize(c.narrowWidth, 30);
    }
    group->setObjectName(QStringLiteral("5"));
    group->resize(60, 80);
    const QStringList expected = {QStringLiteral("1: ") + longText, QStringLiteral("2: ") + longText,
                                  QStringLiteral("3: ") + longText, QStringLiteral("4: ") + longText,
                                  QStringLiteral("5: ") + longText};
    QStringList cut = uikit::CutOffTexts(window);
    cut.sort();
    EXPECT_EQ(cut, expected);
}

TEST(TextFit, ReportsShownControlsPastTheEdgeOfWhatHoldsThem) {
    QWidget window;
    window.resize(300, 100);
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 0, 150, 100);
    auto* label = new QLabel(QStringLiteral("Level"), panel);
    label->setObjectName(QStringLiteral("1"));
    label->setGeometry(100, 0, 100, 30);
    auto* hidden = new QLabel(QStringLiteral("Mode"), panel);
    hidden->setGeometry(100, 40, 100, 30);
    hidden->hide();
    EXPECT_EQ(uikit::CutOffTexts(window), QStringList{QStringLiteral("1: Level")});

    // What shows of a panel wider than the window is all that counts.
    panel->resize(400, 100);
    label->move(150, 0);
    EXPECT_TRUE(uikit::CutOffTexts(window).isEmpty()) << uikit::CutOffTexts(window).join(QLatin1Char('\n')).toStdString();
    label->move(250, 0);
    EXPECT_EQ(uikit::CutOffTexts(window), QStringList{QStringLiteral("1: Level")});
}

// A style that indents the title from the box's left edge.
TEST(TextFit, GroupTitleKeepsItsIndentOnTheRight) {
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(style);
    QWidget window;
    auto* box = new QGroupBox(QStringLiteral("Level correction"), &window);
    box->setObjectName(QStringLiteral("1"));
    box->setStyle(style.get());
    box->setGeometry(0, 0, 400, 80);
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    ASSERT_GT(title.left(), 0);

    box->resize(title.left() + title.width() + title.left(), 80);
    EXPECT_TRUE(uikit::CutOffTexts(window).isEmpty()) << uikit::CutOffTexts(window).join(QLatin1Char('\n')).toStdString();
    box->resize(box->width() - 1, 80);
    EXPECT_EQ(uikit::CutOffTexts(window), QStringList{QStringLiteral("1: Level correction")});
}

}  // namespace
