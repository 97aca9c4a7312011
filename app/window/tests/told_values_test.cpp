// Values told only when they change: the window refreshes its pages many
// times per command, and a field set again with the same text still tells
// screen readers of a new text. Setting a field's text also clears its
// modified mark, which shows a setting where no bridge listens.
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <set>

#include "app/window/tests/accessible_events.h"
#include "app/window/tests/window_fixture.h"

namespace {

class ToldValuesTest : public MainWindowTest {
protected:
    // A command from a button, to its end: Memory dump (1073) from the
    // strip below the tabs, or a row's Send on a panel.
    void Command(int button) {
        const size_t before = sim_.Received().size();
        ASSERT_TRUE(PumpUntil([&] { return Enabled(button); }));
        Control<QPushButton>(button)->click();
        ASSERT_TRUE(sim_.WaitForCommands(before + 1, 20000));
        ASSERT_TRUE(PumpUntil([&] { return window_->EngineCommState() == kStateIdle && Enabled(button); }));
        Settle();
    }
    QList<QLineEdit*> FieldsOf(int tab) const {
        return window_->TabCtrl->Pages[tab]->findChildren<QLineEdit*>();
    }
};

TEST_F(ToldValuesTest, CommandsTellOnlyTheValuesThatChanged) {
    WriteIni(true);
    Start();
    ASSERT_TRUE(ConnectWindow());
    // The camera answers the camera file's memory dump with every value.
    sim_.Camera().SetMemoryDumpCommand("DUMP");
    const struct {
        const char* name;
        int tab;
        std::function<void()> meanwhile;  // the camera's values change behind the panel's back
        int button;                       // the command's
        std::set<int> told;               // ids of the fields whose text changes
    } cases[] = {
        {"Control Panel, nothing changed", 0, [] {}, 1073, {}},
        {"Control Panel, one gain changed", 0, [&] { sim_.Camera().Define("GGO", 2, 0, {412}); }, 1073, {1701}},
        {"Control Panel-2, nothing changed", 1, [] {}, 1073, {}},
        {"Control Panel, a gain's Send with the value shown", 0, [] {}, 1741, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTabBar* bar = window_->TabCtrl->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(c.tab).center());
        Command(1073);  // the panel shows the camera's values
        const QList<QLineEdit*> fields = FieldsOf(c.tab);
        ASSERT_FALSE(fields.empty());
        for (QLineEdit* field : fields) field->setModified(true);
        c.meanwhile();

        AccessibleEvents events;
        Command(c.button);
        std::set<int> set, told;
        for (QLineEdit* field : fields) {
            const int id = field->objectName().toInt();
            if (!field->isModified()) set.insert(id);
            const int changes = events.TextChangesOf(field);
            if (changes > 0) told.insert(id);
            EXPECT_LE(changes, 1) << id;  // once per command
        }
        EXPECT_EQ(set, c.told);
        if (AccessibleEvents::Told()) {
            EXPECT_EQ(told, c.told);
        }
    }
    EXPECT_EQ(Control<QLineEdit>(1701)->text(), "412");
}

}  // namespace
