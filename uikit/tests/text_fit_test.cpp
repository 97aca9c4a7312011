#include "uikit/text_fit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

}  // namespace
