#include "app/controls/tab_ctrl_ex.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "app/controls/tab_page.h"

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

}  // namespace
