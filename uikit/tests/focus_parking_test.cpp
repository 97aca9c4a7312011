#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "uikit/focus_parking.h"

namespace {

// Three buttons in a row of the tab chain.
struct ButtonRow {
    QWidget window;
    QPushButton* buttons[3];
    int clicks = 0;

    ButtonRow() {
        auto* layout = new QVBoxLayout(&window);
        for (QPushButton*& b : buttons) {
            b = new QPushButton(QStringLiteral("button"), &window);
            layout->addWidget(b);
            QObject::connect(b, &QPushButton::clicked, [this] { ++clicks; });
        }
        window.show();
        window.activateWindow();
    }
};

TEST(FocusParking, AGreyedControlsFocusWaitsOnTheWindow) {
    const struct {
        const char* name;
        bool tabMeanwhile;  // the operator moves the focus on while it waits
        int focusAfter;     // button index
    } cases[] = {
        {"back to the control", false, 0},
        {"left where the operator put it", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonRow row;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&row.window));
        QTest::mouseClick(row.buttons[0], Qt::LeftButton);
        row.clicks = 0;
        // Greying a control without the focus leaves the focus alone.
        uikit::EnableControl(row.buttons[2], false);
        EXPECT_EQ(QApplication::focusWidget(), row.buttons[0]);

        uikit::EnableControl(row.buttons[0], false);
        EXPECT_EQ(QApplication::focusWidget(), &row.window);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(row.clicks, 0);
        if (c.tabMeanwhile) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        uikit::EnableControl(row.buttons[2], true);
        uikit::EnableControl(row.buttons[0], true);
        EXPECT_EQ(QApplication::focusWidget(), row.buttons[c.focusAfter]);
    }
}

}  // namespace
