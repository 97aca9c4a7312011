/*
 * Builds small windows of real Qt widgets, places them by hand without layouts and compares what
 * CutOffTexts returns with the exact list expected. Where a single pixel decides, the widths are
 * worked out from the font metrics and style of the widget under test, so the limits follow the
 * font in use. Controls due to be reported get digits as object names, which start their entries
 * and give sorted lists a fixed order.
 */
#include "uikit/tests/text_fit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <memory>

#include "uikit/dialog_units.h"

namespace {

// The window is never shown: children that were not hidden still count as visible to it, and the
// 640 by 480 that Qt gives an unshown top-level widget holds the 600-pixel controls.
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
    int y = 0;
    // y grows before it is used, so the rows start at 40, 80, 120 and 160. At 30 high they leave
    // no two controls side by side to crowd each other.
    for (const auto& c : controls) c.control->setGeometry(0, y += 40, 600, 30);
    auto* group = new QGroupBox(longText, &window);
    group->setGeometry(0, y += 40, 600, 80);
    EXPECT_TRUE(uikit::CutOffTexts(window).isEmpty()) << uikit::CutOffTexts(window).join(QLatin1Char('\n')).toStdString();

    int n = 0;
    for (const auto& c : controls) {
        c.control->setObjectName(QString::number(++n));
        c.control->resize(c.narrowWidth, 30);
    }
    group->setObjectName(QStringLiteral("5"));
    group->resize(60, 80);
    // The button was given a leading '&', but entries carry the text as shown, so its line has
    // none.
    const QStringList expected = {QStringLiteral("1: ") + longText, QStringLiteral("2: ") + longText,
                                  QStringLiteral("3: ") + longText, QStringLiteral("4: ") + longText,
                                  QStringLiteral("5: ") + longText};
    // CutOffTexts goes through the controls kind by kind, group boxes before line edits, so 5
    // comes ahead of 4 until the list is sorted.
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
    // 150 to 249 lies inside both the panel and the 300-pixel window. At 250 the label ends at
    // 349, still within the panel's 400 but past the window, so comparing it with its parent alone
    // would not do.
    label->move(150, 0);
    EXPECT_TRUE(uikit::CutOffTexts(window).isEmpty()) << uikit::CutOffTexts(window).join(QLatin1Char('\n')).toStdString();
    label->move(250, 0);
    EXPECT_EQ(uikit::CutOffTexts(window), QStringList{QStringLiteral("1: Level")});
}

// A caption needs a dialog unit of blank between its ink and the control
// beside it, on either side; a group box framing it and hidden controls do
// not count, and a label beside another counts with its text only.
TEST(TextFit, ReportsCaptionsThatTouchTheControlBesideThem) {
    enum Neighbour { EditRight, EditLeft, LabelOverlapping, HiddenEdit, FramingGroup };
    const struct {
        const char* name;
        Neighbour neighbour;
        int blankUnits;  // between the caption's ink and the neighbour; -1: one pixel
        bool crowded;
    } cases[] = {
        {"edit one pixel right", EditRight, -1, true},
        {"edit a unit right", EditRight, 1, false},
        {"edit one pixel left", EditLeft, -1, true},
        {"edit a unit left", EditLeft, 1, false},
        {"label whose box overlaps, text a unit away", LabelOverlapping, 1, false},
        {"label whose text is a pixel away", LabelOverlapping, -1, true},
        {"hidden edit", HiddenEdit, -1, false},
        {"group box around it", FramingGroup, -1, false},
    };
    for (const bool check : {false, true}) {
        for (const auto& c : cases) {
            if (check && c.neighbour == EditLeft) continue;  // its indicator stands there
            SCOPED_TRACE(testing::Message() << c.name << (check ? ", check box" : ", label"));
            QWidget window;
            window.resize(600, 100);
            QWidget* caption = check ? static_cast<QWidget*>(new QCheckBox(QStringLiteral("G/Mono"), &window))
                                     : new QLabel(QStringLiteral("G/Mono"), &window);
            caption->setObjectName(QStringLiteral("1"));
            caption->setGeometry(200, 20, 150, 24);
            QRect room = caption->rect();
            if (check) {
                QStyleOptionButton option;
                option.initFrom(caption);
                room = caption->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, caption);
            }
            const QRect ink = caption->fontMetrics().tightBoundingRect(QStringLiteral("G/Mono"));
            const int inkLeft = 200 + room.left() + ink.left();
            // The last inked pixel, not the one after it: with inkLeft 200 and ink 40 wide this is
            // 239, and an edit one blank pixel away starts at 241.
            const int inkRight = inkLeft + ink.width() - 1;
            // The same unit the check uses, so a blank of X(1) is the narrowest that passes: the
            // caption widened by the gap ends right before the neighbour. One pixel counts as
            // crowded only as long as X(1) is larger than that.
            const int blank = c.blankUnits < 0 ? 1 : uikit::DialogUnits(caption->font()).X(c.blankUnits);
            switch (c.neighbour) {
                case EditRight:
                case HiddenEdit: {
                    auto* edit = new QLineEdit(&window);
                    edit->setGeometry(inkRight + 1 + blank, 20, 60, 24);
                    // Hidden explicitly, so showing the window later does not bring it up, though
                    // it sits where a visible edit would crowd the caption.
                    edit->setVisible(c.neighbour == EditRight);
                    break;
                }
                case EditLeft: (new QLineEdit(&window))->setGeometry(inkLeft - blank - 60, 20, 60, 24); break;
                case LabelOverlapping: {
                    // Its box reaches back over the caption; its right-aligned
                    // text begins after the blank.
                    auto* label = new QLabel(QStringLiteral("Odd"), &window);
                    label->setObjectName(QStringLiteral("2"));
                    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    const QFontMetrics& metrics = label->fontMetrics();
                    // The text's origin, with the left bearing taken off because ink need not
                    // begin there. Right alignment ends the text at the box's right edge, so the
                    // box's width is that edge less its left, 100.
                    const int textLeft = inkRight + 1 + blank - metrics.tightBoundingRect(label->text()).left();
                    label->setGeometry(100, 20, textLeft + metrics.boundingRect(label->text()).width() - 100, 24);
                    break;
                }
                // A sibling that surrounds the caption, not its parent, so it does come up among
                // the neighbours and has to be skipped there.
                case FramingGroup: (new QGroupBox(&window))->setGeometry(150, 0, 300, 80); break;
            }
            window.show();
            // Two captions crowd each other.
            QStringList expected;
            if (c.crowded) expected << QStringLiteral("1: G/Mono");
            if (c.crowded && c.neighbour == LabelOverlapping) expected << QStringLiteral("2: Odd");
            QStringList cut = uikit::CutOffTexts(window);
            cut.sort();
            EXPECT_EQ(cut.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
        }
    }
}

// A style that etches disabled text draws it once more a pixel to the
// right: a caption that just fits while enabled is cut while disabled.
TEST(TextFit, DisabledTextTakesItsEtchedPixel) {
    // Declared before the windows so that it outlives them: setStyle does not take ownership. The
    // etch hint is checked first because without it a disabled text would need no extra pixel.
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(style && style->styleHint(QStyle::SH_EtchDisabledText));
    const QString text = QStringLiteral("Detailed setting");
    for (const bool label : {false, true}) {
        QWidget window;
        window.resize(400, 100);
        QWidget* control = label ? static_cast<QWidget*>(new QLabel(text, &window)) : new QPushButton(text, &window);
        control->setObjectName(QStringLiteral("1"));
        control->setStyle(style.get());
        control->setGeometry(0, 0, 300, 30);
        int room = control->width();
        if (!label) {
            QStyleOptionButton option;
            option.initFrom(control);
            room = style->subElementRect(QStyle::SE_PushButtonContents, &option, control).width();
        }
        // Width less room is what the style keeps for itself, so the new room equals the text's
        // width. With 292 of 300 pixels left for a text of 90, the control becomes 98 wide.
        // Disabling asks for one pixel more, which the last resize supplies.
        control->resize(control->width() - room + control->fontMetrics().horizontalAdvance(text), 30);
        EXPECT_TRUE(uikit::CutOffTexts(window).isEmpty()) << label;
        control->setEnabled(false);
        EXPECT_EQ(uikit::CutOffTexts(window), QStringList{QStringLiteral("1: ") + text}) << label;
        control->resize(control->width() + 1, 30);
        EXPECT_TRUE(uikit::CutOffTexts(window).isEmpty()) << label;
    }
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

    // The narrowest width that passes. With left 8 and a title 90 wide, its right is 97 and their
    // sum 105, which is below 106 but not below the 105 tried next.
    box->resize(title.left() + title.width() + title.left(), 80);
    EXPECT_TRUE(uikit::CutOffTexts(window).isEmpty()) << uikit::CutOffTexts(window).join(QLatin1Char('\n')).toStdString();
    box->resize(box->width() - 1, 80);
    EXPECT_EQ(uikit::CutOffTexts(window), QStringList{QStringLiteral("1: Level correction")});
}

}  // namespace
