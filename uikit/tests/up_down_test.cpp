/*
 * Drives an UpDown through mouse, key and wheel events sent straight to it, its buttons and its
 * buddy edit, then reads back the edit's text, the position and the steps offered to DeltaPos.
 * sendEvent delivers before it returns, so no event loop has to run. Tests that need the control
 * make a fixture of their own, because typed text and recorded steps carry over from one line to
 * the next.
 */
#include "uikit/up_down.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <utility>
#include <vector>

namespace {

struct UpDownFixture {
    QWidget page;
    QLineEdit* edit = new QLineEdit(&page);
    uikit::UpDown* upDown = new uikit::UpDown(edit, &page);
    std::vector<std::pair<int32_t, int32_t>> offered;

    UpDownFixture() {
        upDown->SetRange(-5, 10);
        // False lets the step go ahead; true refuses it. The lambda holds this, so the fixture
        // must not be copied or moved.
        upDown->DeltaPos = [this](int32_t pos, int32_t delta) {
            offered.emplace_back(pos, delta);
            return false;
        };
        page.show();
    }
};

void Press(QToolButton* button, QEvent::Type type) {
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &event);
}

void Key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

TEST(UpDown, PositionComesFromTheBuddyTextWhenItIsANumberInRange) {
    UpDownFixture f;
    f.upDown->SetPos(3);
    EXPECT_EQ(f.edit->text(), QStringLiteral("3"));
    const struct {
        const char* typed;
        int32_t pos;
    } cases[] = {
        {"7", 7},  {"-5", -5}, {"0009", 9},  {"11", 9}, {"abc", 9},
        {"4x", 9}, {"", 9},    {"1,000", 9}, {" 2", 2}, {"99999999999", 2},
    };
    // The cases share one control and depend on their order: a text that is no number in -5 to 10
    // leaves the position of the last good one. So 9 stands from "0009" through "1,000", " 2"
    // replaces it, and "99999999999" leaves 2.
    for (const auto& c : cases) {
        f.edit->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(f.upDown->Pos(), c.pos) << c.typed;
        // Asking never rewrites what the operator typed.
        EXPECT_EQ(f.edit->text(), QString::fromLatin1(c.typed));
    }
    f.upDown->SetPos(1000);
    EXPECT_EQ(f.edit->text(), QStringLiteral("10"));
    f.upDown->SetRange(1000000, 2000000);
    f.upDown->SetPos(1234567);
    EXPECT_EQ(f.edit->text(), QStringLiteral("1234567"));
}

TEST(UpDown, ArrowsAndKeysStepByOneWithoutWrappingAndOfferEveryStep) {
    UpDownFixture f;
    f.upDown->SetPos(9);
    auto* up = f.upDown->findChild<QToolButton*>(QStringLiteral("up"));
    auto* down = f.upDown->findChild<QToolButton*>(QStringLiteral("down"));
    ASSERT_TRUE(up && down);
    Press(up, QEvent::MouseButtonPress);
    Press(up, QEvent::MouseButtonRelease);
    EXPECT_EQ(f.edit->text(), QStringLiteral("10"));
    Key(f.edit, Qt::Key_Up);
    EXPECT_EQ(f.edit->text(), QStringLiteral("10"));  // no wrap to -5
    // A typed number is where the next step starts.
    f.edit->setText(QStringLiteral("-4"));
    Press(down, QEvent::MouseButtonPress);
    Press(down, QEvent::MouseButtonRelease);
    Key(f.edit, Qt::Key_Down);
    EXPECT_EQ(f.edit->text(), QStringLiteral("-5"));
    // SetPos makes no offer, and a step at the end of the range is offered even though the
    // position cannot move: (10, 1) and (-5, -1) leave the text as it was.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{9, 1}, {10, 1}, {-4, -1}, {-5, -1}};
    EXPECT_EQ(f.offered, expected);

    // A refused step changes nothing.
    f.upDown->DeltaPos = [](int32_t, int32_t) { return true; };
    Key(f.edit, Qt::Key_Up);
    EXPECT_EQ(f.edit->text(), QStringLiteral("-5"));
    // Other keys still reach the edit.
    Key(f.edit, Qt::Key_End);
    EXPECT_EQ(f.edit->text(), QStringLiteral("-5"));
}

TEST(UpDown, StepsAtTheEndsOfThe32BitRangeDoNotOverflow) {
    UpDownFixture f;
    f.upDown->SetRange(INT32_MIN, INT32_MAX);
    f.upDown->SetPos(INT32_MAX);
    // 20 more than INT32_MAX does not fit in 32 bits; the position has to stop at the end instead
    // of wrapping to a negative one.
    f.upDown->Step(20);
    EXPECT_EQ(f.upDown->Pos(), INT32_MAX);
    f.upDown->SetPos(INT32_MIN);
    f.upDown->Step(-20);
    EXPECT_EQ(f.upDown->Pos(), INT32_MIN);
    EXPECT_EQ(f.edit->text(), QStringLiteral("-2147483648"));
}

TEST(UpDown, HeldArrowStepsGrow) {
    const struct {
        int64_t ms;
        int32_t step;
    } cases[] = {{0, 1}, {1999, 1}, {2000, 5}, {4999, 5}, {5000, 20}, {60000, 20}};
    // The time held is passed in, so the test need not wait; the cases sit on both sides of the
    // changes at 2000 and 5000 ms.
    for (const auto& c : cases) EXPECT_EQ(uikit::UpDown::HeldStep(c.ms), c.step) << c.ms;
}

TEST(UpDown, WheelAndDisabledKeysChangeNothing) {
    UpDownFixture f;
    f.upDown->SetPos(4);
    const QPointF at(2, 2);
    QWheelEvent wheel(at, f.upDown->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.upDown, &wheel);
    EXPECT_EQ(f.edit->text(), QStringLiteral("4"));
    f.upDown->setEnabled(false);
    // Only the UpDown is disabled; the key goes to the edit, which is still enabled, and must not
    // step.
    Key(f.edit, Qt::Key_Up);
    EXPECT_EQ(f.edit->text(), QStringLiteral("4"));
    EXPECT_TRUE(f.offered.empty());
}

}  // namespace
