// The keyboard focus while a command greys the controls: it waits where no
// key acts and comes back to the operator's control, so a key meant for a
// greyed control never acts on another one.
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

#include "app/window/tests/accessible_events.h"
#include "app/window/tests/window_fixture.h"
#include "uikit/modal_run.h"

namespace {

using D = CCamCtrlDlg;

class FocusTest : public MainWindowTest {
protected:
    // The window shown and active, as the operator has it; replies come
    // late enough for every command to grey the controls.
    void StartSlow(bool connect) {
        WriteIni(true);
        Start();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        if (connect) {
            ASSERT_TRUE(ConnectWindow());
            ASSERT_TRUE(PumpUntil([&] { return Enabled(D::kIdDisconnect); }));
        }
        camsim::Script slow;
        slow.firstDelayMs = 500;
        sim_.SetScript("", slow);
    }
    // The camera answers no command: a command runs until the operator
    // cancels it.
    void Unanswered() {
        camsim::Script silent;
        silent.silent = true;
        sim_.SetScript("", silent);
    }
    // Space on a panel's Send, as the operator sends its value; true once
    // the command greys the page around it.
    bool SendFromPanel() {
        Control(1741)->setFocus(Qt::TabFocusReason);
        PressOnFocus(Qt::Key_Space);
        return PumpUntil([&] { return !Enabled(1701) && Enabled(D::kIdCancelReceive); });
    }
    // Cancel receiving pressed by a screen reader, which leaves the focus
    // where it is; true once the window has shown the command's end.
    bool CancelCommand() {
        QAccessible::queryAccessibleInterface(Control(D::kIdCancelReceive))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        return PumpUntil([&] { return window_->EngineCommState() == kStateIdle && Enabled(D::kIdSelectCamera); });
    }
    QWidget* Focus() const { return window_->focusWidget(); }
    void PressOnFocus(Qt::Key key) { QTest::keyClick(Focus(), key); }
    void ClickTab(int index) {
        QTabBar* bar = window_->TabCtrl->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Picks a menu item with the mouse, as the operator does.
    void ClickMenuItem(int popup, int id) {
        auto* bar = window_->findChild<QMenuBar*>();
        QAction* title = bar->actions().at(popup);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QMenu* menu = title->menu();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(window_->findChild<QAction*>(QString::number(id))).center());
    }
};

// A command sent from the control the operator is on leaves the focus
// there, for the keyboard and for screen readers, while the command greys
// the page; that control refuses keys and clicks until the command ends.
TEST_F(FocusTest, CommandKeepsTheFocusOnTheOperatorsControl) {
    const struct {
        const char* name;
        int shownBefore;  // a tab shown before the command's tab, or -1
        int tab;
        int edit;
        int send;
        const char* typed;
        bool onSend;     // the operator Tabs to Send and presses Space; else Enter in the edit
        int focusAfter;  // the console's input line takes the focus after its command
        Qt::Key again;   // sends once more from there
    } cases[] = {
        {"panel's Send", -1, 0, 1701, 1741, "300", true, 1741, Qt::Key_Space},
        // The console's input, hidden with its page, must not take the focus back.
        {"panel's Send after the console", 2, 0, 1701, 1741, "300", true, 1741, Qt::Key_Space},
        {"console's Send", -1, 2, 1015, 1016, "GGO300", true, 1015, Qt::Key_Return},
        {"console's input line", -1, 2, 1015, 1016, "GGO300", false, 1015, Qt::Key_Return},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartSlow(true);
        if (c.shownBefore >= 0) {
            ClickTab(c.shownBefore);
            Settle();
        }
        ClickTab(c.tab);
        ASSERT_TRUE(PumpUntil([&] { return Control(c.send)->isVisible() && Enabled(c.send); }));
        QTest::mouseClick(Control(c.edit), Qt::LeftButton);
        QTest::keyClick(Control(c.edit), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Control(c.edit), QString::fromLatin1(c.typed));
        QWidget* operatorOn = Control(c.onSend ? c.send : c.edit);
        QWidget* other = Control(c.onSend ? c.edit : c.send);
        if (c.onSend) QTest::keyClick(Control(c.edit), Qt::Key_Tab);
        ASSERT_EQ(Focus(), operatorOn);

        std::vector<QWidget*> focused;
        const QMetaObject::Connection counting = QObject::connect(
            qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) { focused.push_back(now); });
        AccessibleEvents events;
        const size_t before = sim_.Received().size();
        PressOnFocus(c.onSend ? Qt::Key_Space : Qt::Key_Return);
        ASSERT_TRUE(PumpUntil([&] { return !other->isEnabled(); }));
        // Greyed around it, the operator's control keeps the focus and refuses
        // keys; screen readers hear it as unavailable.
        EXPECT_EQ(Focus(), operatorOn);
        EXPECT_FALSE(operatorOn->isEnabled());
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(operatorOn)->state().disabled);
        PressOnFocus(Qt::Key_Space);
        PressOnFocus(Qt::Key_Return);
        QTest::keyClicks(Focus(), QStringLiteral("9"));
        QTest::mouseClick(operatorOn, Qt::LeftButton);
        EXPECT_TRUE(window_->Connected);

        ASSERT_TRUE(PumpUntil([&] { return window_->EngineCommState() == kStateIdle && Enabled(c.edit) && Enabled(c.send); }));
        Settle();
        QObject::disconnect(counting);
        EXPECT_TRUE(window_->Connected);
        EXPECT_EQ(sim_.Received().size(), before + 1);
        EXPECT_EQ(sim_.Received().back().line, "GGO300");
        EXPECT_EQ(Control<QLineEdit>(c.edit)->text(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(Enabled(D::kIdDisconnect));
        EXPECT_EQ(Focus(), Control(c.focusAfter));
        // No move but the console's own, to its input line at the command's end.
        const std::vector<QWidget*> moves = operatorOn == Control(c.focusAfter) ? std::vector<QWidget*>{}
                                                                                 : std::vector<QWidget*>{Control(c.focusAfter)};
        EXPECT_EQ(focused, moves);
        if (AccessibleEvents::Told()) {
            EXPECT_EQ(events.Focused(), std::vector<QObject*>(moves.begin(), moves.end()));
            EXPECT_EQ(events.EnabledChangesOf(operatorOn), 2);  // unusable, then usable again
        }
        PressOnFocus(c.again);
        EXPECT_TRUE(sim_.WaitForCommands(before + 2, 5000));
        ASSERT_TRUE(PumpUntil([&] { return window_->EngineCommState() == kStateIdle; }));
        Stop();
    }
}

// The same for a toolbar button: Text Load keeps the focus all through its
// replay, greyed, and Space there opens no second file dialog.
TEST_F(FocusTest, TextLoadKeepsTheFocusOnItsButtonThroughTheReplay) {
    WriteFile("replay.txt", "GGO1\r\nGGO2\r\n");
    StartSlow(true);
    files_.answers.push_back(QString::fromStdString(folder_ + "replay.txt"));
    QWidget* textLoad = Control(D::kIdTextLoad);
    textLoad->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focus(), textLoad);
    int focusChanges = 0;
    const QMetaObject::Connection counting =
        QObject::connect(qApp, &QApplication::focusChanged, [&] { ++focusChanges; });

    PressOnFocus(Qt::Key_Space);
    ASSERT_TRUE(window_->EngineTextLoadActive());
    ASSERT_TRUE(PumpUntil([&] { return !Enabled(D::kIdTextLoad); }));
    EXPECT_EQ(Focus(), textLoad);
    PressOnFocus(Qt::Key_Space);
    EXPECT_EQ(files_.requests.size(), 1u);

    ASSERT_TRUE(PumpUntil([&] { return !window_->EngineTextLoadActive() && Enabled(D::kIdTextLoad); }));
    Settle();
    QObject::disconnect(counting);
    EXPECT_EQ(sim_.Camera().Values("GGO"), std::vector<int32_t>{2});
    EXPECT_EQ(Focus(), textLoad);
    EXPECT_EQ(focusChanges, 0);
}

// No path opens a second chooser or starts a second replay while one runs:
// a screen reader's Press reaches the window behind an open chooser, and
// the command itself may be reached while the replay runs.
TEST_F(FocusTest, TextLoadOpensNoSecondChooserNorReplay) {
    WriteFile("replay.txt", "GGO1\r\n");
    StartSlow(true);
    QWidget* textLoad = Control(D::kIdTextLoad);
    const auto press = [&] {
        QAccessible::queryAccessibleInterface(textLoad)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        Settle();  // a Press clicks a moment later
    };
    files_.answers.push_back(QString::fromStdString(folder_ + "replay.txt"));
    // Pressed from within the first chooser only: a second one is counted.
    files_.whileOpen = [&] {
        if (files_.requests.size() == 1) press();
    };
    textLoad->setFocus(Qt::TabFocusReason);
    PressOnFocus(Qt::Key_Space);
    files_.whileOpen = nullptr;
    EXPECT_EQ(files_.requests.size(), 1u);
    ASSERT_TRUE(window_->EngineTextLoadActive());

    press();
    PressOnFocus(Qt::Key_Space);
    window_->OnTextLoad();
    EXPECT_EQ(files_.requests.size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return !window_->EngineTextLoadActive() && Enabled(D::kIdTextLoad); }));
    EXPECT_EQ(sim_.Camera().Values("GGO"), std::vector<int32_t>{1});
    EXPECT_EQ(files_.requests.size(), 1u);
    EXPECT_EQ(Focus(), textLoad);
    // Once it has ended, Space opens the chooser again.
    PressOnFocus(Qt::Key_Space);
    EXPECT_EQ(files_.requests.size(), 2u);
}

TEST_F(FocusTest, ConnectHandsTheFocusToNoOtherButton) {
    StartSlow(false);
    int dialogs = 0;
    uikit::ScopedModalDriver driver([&](QDialog& d) {
        ++dialogs;
        d.reject();
    });
    QTest::mouseClick(Control(D::kIdConnect), Qt::LeftButton);
    ASSERT_TRUE(window_->Connected);
    EXPECT_EQ(Focus(), window_.get());
    PressOnFocus(Qt::Key_Space);
    EXPECT_EQ(dialogs, 0);  // no About box
    EXPECT_TRUE(window_->Connected);

    // Connect is offered again after a disconnect from the menu; the focus is back on it.
    ClickMenuItem(1, D::kMenuDisconnect);
    ASSERT_TRUE(PumpUntil([&] { return !window_->Connected && Enabled(D::kIdConnect); }));
    EXPECT_EQ(Focus(), Control(D::kIdConnect));
    PressOnFocus(Qt::Key_Space);
    EXPECT_TRUE(window_->Connected);
    EXPECT_EQ(dialogs, 0);
}

// A lost connection is no command: the focus of a panel's Send waits on the
// window, where no key acts, and comes back with the connection.
TEST_F(FocusTest, DisconnectParksTheFocusOfAPanelsSend) {
    StartSlow(true);
    QWidget* send = Control(1741);
    ASSERT_TRUE(PumpUntil([&] { return Enabled(1741); }));
    send->setFocus(Qt::TabFocusReason);
    const size_t before = sim_.Received().size();

    ClickMenuItem(1, D::kMenuDisconnect);
    ASSERT_TRUE(PumpUntil([&] { return !window_->Connected && Enabled(D::kIdConnect); }));
    Settle();
    EXPECT_EQ(Focus(), window_.get());
    EXPECT_FALSE(send->isEnabled());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(send)->state().disabled);
    PressOnFocus(Qt::Key_Space);

    ClickMenuItem(1, D::kMenuConnect);
    ASSERT_TRUE(PumpUntil([&] { return window_->Connected && Enabled(1741); }));
    EXPECT_EQ(Focus(), send);
    EXPECT_EQ(sim_.Received().size(), before);
}

TEST_F(FocusTest, CancelReceivingDuringAReplayLeavesThePortFieldUnselected) {
    WriteFile("replay.txt", "GGO1\r\nGGO2\r\nGGO3\r\n");
    StartSlow(true);
    files_.answers.push_back(QString::fromStdString(folder_ + "replay.txt"));
    QTest::mouseClick(Control(D::kIdTextLoad), Qt::LeftButton);
    ASSERT_TRUE(window_->EngineTextLoadActive());
    ASSERT_TRUE(PumpUntil([&] { return Enabled(D::kIdCancelReceive); }));
    QTest::mouseClick(Control(D::kIdCancelReceive), Qt::LeftButton);

    auto* port = Control<QLineEdit>(D::kIdPortName);
    bool selected = false;
    ASSERT_TRUE(PumpUntil([&] {
        selected = selected || port->hasSelectedText();
        return !window_->EngineTextLoadActive() && Enabled(D::kIdTextLoad);
    }));
    Settle();
    EXPECT_FALSE(selected || port->hasSelectedText());
    EXPECT_NE(Focus(), port);
    EXPECT_TRUE(window_->Connected);
    EXPECT_FALSE(Enabled(D::kIdCancelReceive));
}

// A page switch moves the focus once, straight to the control the new page
// puts it on; a screen reader hears no other control on the way.
TEST_F(FocusTest, PageSwitchMovesTheFocusOnceToThePage) {
    const struct {
        const char* name;
        std::function<void()> pick;  // picks the tab of Control Panel-2
    } ways[] = {
        {"Ctrl+Tab", [this] { QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier); }},
        {"the tab's Press",
         [this] {
             QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window_->TabCtrl->tabBar());
             bar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        StartSlow(true);
        Control(1701)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Focus(), Control(1701));
        QStringList moves;  // the ids of the controls the focus went to
        const QMetaObject::Connection recording = QObject::connect(
            qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) { moves << (now ? now->objectName() : "-"); });
        const AccessibleEvents told;
        way.pick();
        Settle();
        QObject::disconnect(recording);
        ASSERT_EQ(window_->TabCtrl->currentIndex(), 1);
        QWidget* landed = Focus();
        EXPECT_EQ(landed, Control(1801));  // the page's first control: Calib Black
        EXPECT_EQ(moves, QStringList{QStringLiteral("1801")});
        if (AccessibleEvents::Told()) {
            EXPECT_EQ(told.Focused(), std::vector<QObject*>{Control(1801)});
        }
        Stop();
    }
}

// A page switch while a command runs takes the focus, in one move, to the
// control the new page puts it on, greyed as the rest and told so; there it
// stays, usable once the command has ended.
TEST_F(FocusTest, PageSwitchDuringACommandLandsOnTheNewPagesControl) {
    const struct {
        const char* name;
        std::function<void()> pick;  // picks the tab of Control Panel-2
    } ways[] = {
        {"Ctrl+Tab", [this] { QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier); }},
        {"a click on the tab", [this] { ClickTab(1); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        StartSlow(true);
        Unanswered();
        ASSERT_TRUE(SendFromPanel());
        QStringList moves;
        const QMetaObject::Connection recording = QObject::connect(
            qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) { moves << (now ? now->objectName() : "-"); });
        const AccessibleEvents told;
        way.pick();
        ASSERT_TRUE(PumpUntil([&] { return window_->TabCtrl->currentIndex() == 1; }));
        QWidget* calibBlack = Control(1801);
        EXPECT_EQ(Focus(), calibBlack);
        EXPECT_TRUE(calibBlack->hasFocus());
        EXPECT_FALSE(calibBlack->isEnabled());
        const QAccessible::State state = QAccessible::queryAccessibleInterface(calibBlack)->state();
        EXPECT_TRUE(state.focused);
        EXPECT_TRUE(state.disabled);
        PressOnFocus(Qt::Key_Space);  // Calib Black asks first, once usable
        EXPECT_TRUE(boxes_.shown.empty());
        EXPECT_TRUE(window_->Connected);

        ASSERT_TRUE(CancelCommand());
        ASSERT_TRUE(PumpUntil([&] { return calibBlack->isEnabled(); }));
        Settle();
        QObject::disconnect(recording);
        EXPECT_EQ(Focus(), calibBlack);
        EXPECT_EQ(moves, QStringList{QStringLiteral("1801")});
        if (AccessibleEvents::Told()) {
            EXPECT_EQ(told.Focused(), std::vector<QObject*>{calibBlack});
        }
        EXPECT_TRUE(boxes_.shown.empty());
        PressOnFocus(Qt::Key_Space);
        EXPECT_EQ(boxes_.shown.size(), 1u);
        boxes_.shown.clear();
        Stop();
    }
}

// The File menu opened while a command runs and closed with Escape twice
// gives the focus back to the operator's control, held still, and usable
// once the command has ended, as it does while idle.
TEST_F(FocusTest, TheMenuBarGivesTheFocusBackToAHeldControl) {
    const struct {
        const char* name;
        int control;
        bool byClick;  // else Alt+F
    } cases[] = {
        {"a panel's Send, Alt+F", 1741, false},
        {"a panel's Send, a click on File", 1741, true},
        {"Text Load, Alt+F", D::kIdTextLoad, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartSlow(true);
        Unanswered();
        WriteFile("replay.txt", "GGO1\r\n");
        files_.answers.push_back(QString::fromStdString(folder_ + "replay.txt"));
        QWidget* control = Control(c.control);
        control->setFocus(Qt::TabFocusReason);
        PressOnFocus(Qt::Key_Space);
        ASSERT_TRUE(PumpUntil([&] { return !Enabled(1701) && Enabled(D::kIdCancelReceive); }));
        ASSERT_EQ(Focus(), control);
        ASSERT_FALSE(control->isEnabled());

        QStringList moves;  // a window made inactive moves it nowhere
        const QMetaObject::Connection recording = QObject::connect(
            qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
                if (now) moves << QString::fromLatin1(now->metaObject()->className()) + now->objectName();
            });
        auto* bar = window_->findChild<QMenuBar*>();
        if (c.byClick) {
            QAction* file = bar->actions().at(0);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        } else {
            QTest::keyClick(Focus(), Qt::Key_F, Qt::AltModifier);
        }
        ASSERT_TRUE(PumpUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        ASSERT_TRUE(PumpUntil([&] { return !QApplication::activePopupWidget() && Focus() == bar; }));
        QTest::keyClick(bar, Qt::Key_Escape);
        EXPECT_TRUE(PumpUntil([&] { return Focus() == control; })) << moves.join(' ').toStdString();
        EXPECT_FALSE(control->isEnabled());
        PressOnFocus(Qt::Key_Space);
        EXPECT_EQ(files_.requests.size(), c.control == D::kIdTextLoad ? 1u : 0u);

        ASSERT_TRUE(CancelCommand());
        ASSERT_TRUE(PumpUntil([&] { return control->isEnabled(); }));
        Settle();
        QObject::disconnect(recording);
        EXPECT_EQ(Focus(), control);
        // The menu bar's own moves, and back: through no other control.
        EXPECT_EQ(moves, (QStringList{QStringLiteral("QMenuBar"),
                                      control->metaObject()->className() + control->objectName()}));
        Stop();
    }
}

// Cancel receiving, greyed as its command ends by itself while it has the
// focus, gives the focus back to the control the operator came from, usable
// again; with none, the focus waits on the window. Either way it does not
// come back while the next command, started with no key, offers Cancel
// again: a Space meant for another control cancels nothing.
TEST_F(FocusTest, CancelReceivingGreyedAtACommandsEndGivesTheFocusBack) {
    const struct {
        const char* name;
        bool fromSend;  // else from no usable control
    } cases[] = {{"from the panel's Send that started it", true}, {"from no usable control", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartSlow(true);
        camsim::Script late;
        late.firstDelayMs = 3000;  // long past the focus put on Cancel receiving
        sim_.SetScript("", late);
        QWidget* cancel = Control(D::kIdCancelReceive);
        QAccessibleInterface* send = QAccessible::queryAccessibleInterface(Control(1741));
        if (c.fromSend) {
            ASSERT_TRUE(SendFromPanel());
        } else {
            send->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            ASSERT_TRUE(PumpUntil([&] { return cancel->isEnabled(); }));
            window_->setFocus();  // parked there, as Connect left it greyed
        }
        cancel->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(PumpUntil([&] { return window_->EngineCommState() == kStateIdle && Enabled(1741); }));
        QWidget* const rest = c.fromSend ? Control(1741) : window_.get();
        ASSERT_EQ(Focus(), rest);

        const size_t before = sim_.Received().size();
        std::vector<QWidget*> moves;
        const QMetaObject::Connection recording = QObject::connect(
            qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) { moves.push_back(now); });
        send->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(PumpUntil([&] { return cancel->isEnabled(); }));
        EXPECT_EQ(Focus(), rest);
        PressOnFocus(Qt::Key_Space);
        ASSERT_TRUE(PumpUntil([&] { return window_->EngineCommState() == kStateIdle && Enabled(1741); }));
        Settle();
        QObject::disconnect(recording);
        EXPECT_EQ(moves, std::vector<QWidget*>{});
        EXPECT_EQ(Focus(), rest);
        EXPECT_EQ(sim_.Received().size(), before + 1);
        Stop();
    }
}

}  // namespace
