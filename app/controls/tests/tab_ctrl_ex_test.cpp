#include "app/controls/tab_ctrl_ex.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <array>
#include <memory>
#include <vector>

#include "app/controls/tab_page.h"
#include "uikit/greyed_controls.h"

namespace {

class RecordingPage : public TabPage {
public:
    bool OnInitDialog() override {
        ++inits;
        return true;
    }
    bool OnSetActive() override {
        ++activations;
        return true;
    }
    int inits = 0;
    int activations = 0;
};

class TabCtrlTest : public ::testing::Test {
protected:
    TabCtrlTest() {
        for (auto& page : pages_) page = std::make_unique<RecordingPage>();
        tabs_ = std::make_unique<CMFCTabCtrlEx>();
        tabs_->show();
    }
    void AddAll() {
        for (size_t i = 0; i < pages_.size(); ++i) tabs_->AddPage(pages_[i].get(), QString::number(i));
        for (auto& page : pages_) page->activations = 0;
    }
    std::vector<int> Activations() const {
        std::vector<int> counts;
        for (const auto& page : pages_) counts.push_back(page->activations);
        return counts;
    }

    // The owners keep their pages beyond the tab control.
    std::array<std::unique_ptr<RecordingPage>, 3> pages_;
    std::unique_ptr<CMFCTabCtrlEx> tabs_;
};

TEST_F(TabCtrlTest, AddPageCreatesAppendsAndActivates) {
    EXPECT_EQ(tabs_->AddPage(pages_[0].get(), QStringLiteral("Control Panel")), 0);
    EXPECT_EQ(tabs_->count(), 1);
    EXPECT_EQ(tabs_->currentIndex(), 0);
    EXPECT_EQ(tabs_->tabText(0), QStringLiteral("Control Panel"));
    EXPECT_TRUE(tabs_->isAncestorOf(pages_[0].get()));
    EXPECT_EQ(pages_[0]->inits, 1);
    EXPECT_EQ(pages_[0]->activations, 1);

    tabs_->AddPage(pages_[1].get(), QStringLiteral("Console"));
    EXPECT_EQ(tabs_->currentIndex(), 1);
    EXPECT_EQ(pages_[1]->activations, 1);
    EXPECT_EQ(pages_[0]->activations, 1);
    EXPECT_EQ(tabs_->Pages, (QList<TabPage*>{pages_[0].get(), pages_[1].get()}));
}

TEST_F(TabCtrlTest, RemovePageHandsThePageBackAndActivatesTheNewTab) {
    AddAll();
    ASSERT_EQ(tabs_->currentIndex(), 2);
    QPointer<RecordingPage> removed = pages_[2].get();
    EXPECT_EQ(tabs_->RemovePage(2), pages_[2].get());
    ASSERT_FALSE(removed.isNull());
    EXPECT_FALSE(pages_[2]->IsCreated());
    EXPECT_EQ(pages_[2]->parentWidget(), nullptr);
    EXPECT_EQ(tabs_->count(), 2);
    EXPECT_EQ(tabs_->Pages.size(), 2);
    // Only the page of the tab that is now active hears of it.
    std::vector<int> expected = {0, 0, 0};
    expected[static_cast<size_t>(tabs_->currentIndex())] = 1;
    EXPECT_EQ(Activations(), expected);

    // A removed page can be added again and is created anew.
    tabs_->AddPage(pages_[2].get(), QStringLiteral("again"));
    EXPECT_EQ(pages_[2]->inits, 2);
}

TEST_F(TabCtrlTest, RemovingTheLastTabActivatesNothing) {
    tabs_->AddPage(pages_[0].get(), QStringLiteral("only"));
    pages_[0]->activations = 0;
    EXPECT_EQ(tabs_->RemovePage(0), pages_[0].get());
    EXPECT_EQ(tabs_->currentIndex(), -1);
    EXPECT_EQ(pages_[0]->activations, 0);
}

TEST_F(TabCtrlTest, BadIndexChangesNothing) {
    AddAll();
    for (const int index : {-1, 3, 100}) {
        EXPECT_EQ(tabs_->RemovePage(index), nullptr) << index;
        EXPECT_EQ(tabs_->count(), 3) << index;
        EXPECT_EQ(tabs_->Pages.size(), 3) << index;
    }
    EXPECT_EQ(Activations(), (std::vector<int>{0, 0, 0}));
}

TEST_F(TabCtrlTest, ActivatePageAndOperatorChanges) {
    AddAll();
    tabs_->setCurrentIndex(0);  // as the operator's click does
    EXPECT_EQ(Activations(), (std::vector<int>{0, 0, 0}));
    tabs_->ActivatePage();
    EXPECT_EQ(Activations(), (std::vector<int>{1, 0, 0}));
}

TEST_F(TabCtrlTest, PagesOutliveTheControl) {
    AddAll();
    QPointer<RecordingPage> page = pages_[1].get();
    tabs_.reset();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(pages_[1]->parentWidget(), nullptr);
}

TEST_F(TabCtrlTest, APageDeletedByItsOwnerLeavesTheList) {
    AddAll();
    pages_[1].reset();
    EXPECT_EQ(tabs_->count(), 2);
    EXPECT_EQ(tabs_->Pages, (QList<TabPage*>{pages_[0].get(), pages_[2].get()}));
}

// A switch away from the page with the focus lands, in one move, on the
// incoming page's control: the one it had last, else its first in the
// chain, passing over controls greyed for the connection; a control greyed
// for a command takes the focus held, usable at the command's end. A page
// with no such control leaves the focus on its tab.
TEST_F(TabCtrlTest, ASwitchLandsOnTheIncomingPagesControl) {
    using uikit::GreyedFor;
    const struct {
        const char* name;
        int last;  // the incoming page's control that had the focus, or -1
        std::vector<std::pair<int, GreyedFor>> greyed;
        int landing;  // the control that takes the focus, -1 the tab bar
    } cases[] = {
        {"its last focus", 1, {}, 1},
        {"its first control", -1, {}, 0},
        {"past its last focus greyed for the connection", 1, {{1, GreyedFor::State}}, 0},
        {"past a first control greyed for the connection", -1, {{0, GreyedFor::State}}, 1},
        {"its last focus greyed for a command", 1, {{0, GreyedFor::Command}, {1, GreyedFor::Command}}, 1},
        {"nothing to take it", -1, {{0, GreyedFor::State}, {1, GreyedFor::State}}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pages whose controls have never had the focus.
        tabs_.reset();
        for (auto& page : pages_) page = std::make_unique<RecordingPage>();
        tabs_ = std::make_unique<CMFCTabCtrlEx>();
        tabs_->show();
        AddAll();
        QPushButton* buttons[3][2];
        for (size_t p = 0; p < 3; ++p) {
            auto* layout = new QVBoxLayout(pages_[p].get());
            for (QPushButton*& b : buttons[p]) layout->addWidget(b = new QPushButton(QStringLiteral("b"), pages_[p].get()));
        }
        CMFCTabCtrlEx& tabs = *tabs_;
        tabs.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tabs));
        if (c.last >= 0) {
            tabs.setCurrentIndex(1);
            buttons[1][c.last]->setFocus(Qt::TabFocusReason);
        }
        tabs.setCurrentIndex(0);
        buttons[0][0]->setFocus(Qt::TabFocusReason);
        for (const auto& [index, reason] : c.greyed) uikit::EnableControl(buttons[1][index], false, reason);

        std::vector<QWidget*> moves;
        const QMetaObject::Connection recording = QObject::connect(
            qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) { moves.push_back(now); });
        tabs.setCurrentIndex(1);
        QObject::disconnect(recording);
        QWidget* landing = c.landing < 0 ? static_cast<QWidget*>(tabs.tabBar()) : buttons[1][c.landing];
        EXPECT_EQ(moves, std::vector<QWidget*>{landing});
        EXPECT_EQ(QApplication::focusWidget(), landing);

        // The command's end: the control held takes input with the focus.
        for (const auto& [index, reason] : c.greyed)
            if (reason == GreyedFor::Command) uikit::EnableControl(buttons[1][index], true);
        EXPECT_EQ(QApplication::focusWidget(), landing);
        EXPECT_TRUE(landing->isEnabled());
    }
}

}  // namespace
