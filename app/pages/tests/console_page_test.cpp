/*
 * Tests the console page through its controls, with a fake host in place of the main window. A
 * ConsoleRig builds the page in a guarded dialog; a test then types, clicks or sends key events
 * and checks the controls, the output buffer and the lines that reached the host. The host's
 * public fields set the connection state and the row limit, and the page shows a changed state
 * only after one of its refresh calls.
 */
#include "app/pages/console_page.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/console/console_edit.h"
#include "app/engine/command_engine.h"
#include "app/pages/console_host.h"
#include "app/pages/tests/page_test_support.h"
#include "uikit/enter_escape_guard.h"
#include "uikit/fixed_font.h"
#include "uikit/tests/text_fit.h"

namespace {

// The main window as the console sees it; records the lines sent.
class FakeConsoleHost : public clConsoleHost {
public:
    int EngineCommState() const override { return commState; }
    bool EngineTextLoadActive() const override { return textLoad; }
    // Refuses without recording, so a line in sent can only have come through SendConsoleCommand.
    int SendReportedCommand(std::u16string_view) override { return 1; }
    void ShowWaitMessage(bool, int, int) override {}
    QWidget* MessageBoxOwner() override { return nullptr; }
    int SendConsoleCommand(std::u16string_view line) override {
        sent.emplace_back(line);
        return 0;
    }
    int ConsoleRows() const override { return rows; }

    int commState = kStateIdle;
    bool textLoad = false;
    int rows = 1000;
    std::vector<std::u16string> sent;
};

// The console page as a tab of a window that swallows Enter and Escape.
struct ConsoleRig {
    explicit ConsoleRig(int rows = 1000) {
        // The row limit and the host pointer are set before CreatePage, because the output has its
        // limit by the time the page is built.
        host.rows = rows;
        page.MainDlg = &host;
        // A QDialog answers Enter with its default button and Escape by closing, so the guard is
        // in place before a test sends keys.
        uikit::GuardEnterEscape(&window);
        page.CreatePage(&window);
        window.resize(page.minimumSize());
        window.show();
    }
    template <class W = QWidget>
    W* Get(int32_t id) const {
        return uikit::FindControl<W>(&page, id);
    }
    QLineEdit* Input() const { return Get<QLineEdit>(1015); }
    void Type(const QString& text) const { Input()->setText(text); }
    void PressEnter(QWidget* target) const {
        // sendEvent delivers the key before it returns, so a test can check the host's lines right
        // after the call.
        target->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // Members are destroyed in reverse order: the page goes first, while the window that holds it
    // and the host it points to still exist.
    FakeConsoleHost host;
    QDialog window;
    CCamPage_Console page;
};

TEST(ConsolePage, SendsTheInputLineAsTyped) {
    ConsoleRig rig;
    // The non-ASCII letter shows that the line reaches the host as UTF-16 without loss.
    rig.Type(QStringLiteral("GAIN 12 \u3042"));
    Click(rig.Get<QPushButton>(1016));
    EXPECT_EQ(rig.host.sent, std::vector<std::u16string>{u"GAIN 12 \u3042"});
    EXPECT_EQ(rig.Input()->text(), QStringLiteral("GAIN 12 \u3042"));  // stays for another send
    // Enter in the input line sends exactly once; Enter in the output nothing.
    rig.PressEnter(rig.Input());
    EXPECT_EQ(rig.host.sent.size(), 2u);
    rig.PressEnter(rig.page.Output);
    EXPECT_EQ(rig.host.sent.size(), 2u);
    EXPECT_TRUE(rig.window.isVisible());
}

TEST(ConsolePage, EmptyLineSendsNothingAndTakesTheFocus) {
    ConsoleRig rig;
    // The focus starts in the output, so finding it in the input afterwards proves that the click
    // on Send moved it.
    rig.page.Output->setFocus();
    Click(rig.Get<QPushButton>(1016));
    EXPECT_TRUE(rig.host.sent.empty());
    // The window's own focus widget is asked, which works even when the test window isn't the
    // active one.
    EXPECT_EQ(rig.window.focusWidget(), rig.Input());
    rig.PressEnter(rig.Input());
    EXPECT_TRUE(rig.host.sent.empty());
}

TEST(ConsolePage, FocusInputSelectsTheLineForTypingOver) {
    ConsoleRig rig;
    rig.Type(QStringLiteral("VER"));
    rig.page.Output->setFocus();
    rig.page.FocusInput();
    EXPECT_EQ(rig.window.focusWidget(), rig.Input());
    // With the whole line selected, the next typed character replaces it.
    EXPECT_EQ(rig.Input()->selectedText(), QStringLiteral("VER"));
}

TEST(ConsolePage, InputTakesWhatTheEngineSendsCutOnACharacterBoundary) {
    const QString emoji = QStringLiteral("\U0001F600");
    // The emoji takes two UTF-16 units: after 497 letters it ends at 499 and fits, after 498 it
    // would need 500, and cutting at 499 would leave half a pair, so the whole pair is dropped.
    const QString a497(497, QLatin1Char('a')), a498(498, QLatin1Char('a'));
    enum Entry { Paste, Type };
    const struct {
        const char* name;
        QString before;  // in the line, the caret at its start
        Entry entry;
        QString entered, kept;
        // Counted in UTF-16 units, so a whole emoji moves the caret by 2 and a dropped one leaves
        // it where it was.
        int caret;  // after the entry
    } cases[] = {
        // With the carriage return the line is 500 units, as much as the engine takes.
        {"600 ASCII", {}, Paste, QString(600, QLatin1Char('a')), QString(499, QLatin1Char('a')), 499},
        {"a pair that fits", {}, Paste, a497 + emoji, a497 + emoji, 499},
        {"a pair cut by the limit", {}, Paste, a498 + emoji, a498, 498},
        {"a pair beyond the limit", {}, Paste, QString(499, QLatin1Char('a')) + emoji, QString(499, QLatin1Char('a')), 499},
        // The limit cuts an insert wherever it lands.
        {"a pair pasted at the start, one unit short", a498, Paste, emoji, a498, 0},
        {"a pair typed at the start, one unit short", a498, Type, emoji, a498, 0},
        {"a pair cut after a character", a497, Paste, QStringLiteral("b") + emoji, QStringLiteral("b") + a497, 1},
        {"a pair typed into room for it", a497, Type, emoji, emoji + a497, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleRig rig;
        rig.Type(c.before);
        rig.Input()->setFocus();
        // setText leaves the caret at the end; moving it to the start makes the entry land before
        // the existing text. Pasting "b" and the emoji before 497 letters finds room for 2 units:
        // "b" fits, the pair would be split, so 498 units stay and the caret stands at 1.
        rig.Input()->setCursorPosition(0);
        if (c.entry == Paste) {
            QApplication::clipboard()->setText(c.entered);
            QTest::keyClick(rig.Input(), Qt::Key_V, Qt::ControlModifier);
        } else {
            // One key event carries both halves of the pair as its text, so the limit has to judge
            // them together.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.entered);
            QApplication::sendEvent(rig.Input(), &press);
        }
        EXPECT_EQ(rig.Input()->text(), c.kept);
        EXPECT_EQ(rig.Input()->cursorPosition(), c.caret);
        Click(rig.Get<QPushButton>(1016));
        // Stops here if nothing was sent, since the next lines read the first element.
        ASSERT_EQ(rig.host.sent.size(), 1u);
        EXPECT_EQ(rig.host.sent[0], c.kept.toStdU16String());
        // The added 1 is the carriage return: 499 units typed make 500 sent.
        EXPECT_LE(rig.host.sent[0].size() + 1, clCommandEngine::kMaxCommandUnits);
    }
}

TEST(ConsolePage, InputAndSendOnlyWhileConnectedAndIdle) {
    const struct {
        const char* name;
        int state;
        bool textLoad;
        bool enabled;
    } cases[] = {
        {"idle", kStateIdle, false, true},
        {"not connected", kStateDisconnected, false, false},
        {"sending", kStateSending, false, false},
        {"waiting for the reply", kStateWaitFirst, false, false},
        {"receiving", kStateReceiving, false, false},
        {"text load between its lines", kStateIdle, true, false},
    };
    // One rig serves all rows, so each row also tests the change from the row before. The last row
    // is idle again but with a text load active, which alone must keep the input disabled.
    ConsoleRig rig;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.host.commState = c.state;
        rig.host.textLoad = c.textLoad;
        EXPECT_EQ(rig.page.UpdateControlState(0, 0), 0);
        EXPECT_EQ(rig.Input()->isEnabled(), c.enabled);
        EXPECT_EQ(rig.Get(1016)->isEnabled(), c.enabled);
        // Clear works on the output alone and stays usable in every state; the check box stays
        // ticked and can't be changed.
        EXPECT_TRUE(rig.Get(1017)->isEnabled());
        EXPECT_TRUE(rig.Get<QCheckBox>(1018)->isChecked());
        EXPECT_FALSE(rig.Get(1018)->isEnabled());
    }
    // A load of camera settings and the activation of the tab refresh it too.
    rig.host.commState = kStateIdle;
    // The last row left the input disabled, so finding it enabled after ApplyCamera proves that
    // the call refreshed it. OnSetActive is then tested the other way round, from enabled to
    // disabled.
    rig.host.textLoad = false;
    rig.page.ApplyCamera();
    EXPECT_TRUE(rig.Input()->isEnabled());
    EXPECT_TRUE(rig.page.EnableList.empty());
    rig.host.commState = kStateDisconnected;
    rig.page.OnSetActive();
    EXPECT_FALSE(rig.Input()->isEnabled());
}

TEST(ConsolePage, ClearEmptiesTheOutputOnly) {
    ConsoleRig rig;
    const std::u16string text = u"echo\nreply";
    rig.page.Output->AddText(text.data(), text.size());
    Click(rig.Get<QPushButton>(1017));
    EXPECT_EQ(rig.page.Output->toPlainText(), QString());
    // An emptied buffer still holds one line, the empty one that new text goes on.
    EXPECT_EQ(rig.page.Output->Buffer().Lines().size(), 1u);
    EXPECT_TRUE(rig.host.sent.empty());
}

TEST(ConsolePage, OutputWrapsAt78WithTheWindowsRowLimit) {
    // A wanted limit of 0 is raised to 1, so the output keeps at least one row.
    for (const auto& [wanted, kept] : {std::pair{1000, 1000}, {3, 3}, {0, 1}}) {
        ConsoleRig rig(wanted);
        EXPECT_EQ(rig.page.Output->Buffer().WrapColumns(), 78);
        EXPECT_EQ(rig.page.Output->Buffer().MaxRows(), kept);
        // Wrapping counts columns, which line up on screen only in a font of even spacing.
        EXPECT_TRUE(uikit::IsEvenlySpaced(rig.page.Output->font()));
    }
}

TEST(ConsolePage, CaptionsFitInBothLanguages) {
    const struct {
        int32_t language;
        QString send, clear, appendCr;
    } cases[] = {
        {1, QStringLiteral("Send"), QStringLiteral("Clear"), QStringLiteral("Append CR")},
        {0, QStringLiteral("送信"), QStringLiteral("クリア"), QStringLiteral("CRを付加")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before the rig, because the page takes its captions while it is
        // built; the scope also outlives the rig.
        LanguageScope scope(c.language);
        ConsoleRig rig;
        EXPECT_EQ(rig.Get<QPushButton>(1016)->text(), c.send);
        EXPECT_EQ(rig.Get<QPushButton>(1017)->text(), c.clear);
        EXPECT_EQ(rig.Get<QCheckBox>(1018)->text(), c.appendCr);
        const QStringList cut = uikit::CutOffTexts(rig.page);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        // Only direct children are checked: geometry() is relative to the parent, so a deeper
        // widget's rectangle would not be in page coordinates.
        for (QWidget* control : rig.page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(QRect(QPoint(), rig.page.minimumSize()).contains(control->geometry()))
                << control->objectName().toStdString();
    }
}

// As a screen reader reads them: through the accessible interfaces.
TEST(ConsolePage, OutputAndInputAreNamedForScreenReadersInBothLanguages) {
    const struct {
        int32_t language;
        QString output, outputDescription, input;
    } cases[] = {
        {1, QStringLiteral("Console output"), QStringLiteral("Every line sent and every byte received"),
         QStringLiteral("Command to send")},
        {0, QStringLiteral("コンソール出力"), QStringLiteral("送信したすべての行と受信したすべてのバイト"),
         QStringLiteral("送信するコマンド")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageScope scope(c.language);
        ConsoleRig rig;
        QAccessibleInterface* output = QAccessible::queryAccessibleInterface(rig.page.Output);
        QAccessibleInterface* input = QAccessible::queryAccessibleInterface(rig.Input());
        // Both pointers are dereferenced below, so a missing interface ends the test here instead
        // of crashing it.
        ASSERT_TRUE(output && input);
        EXPECT_EQ(output->text(QAccessible::Name), c.output);
        EXPECT_EQ(output->text(QAccessible::Description), c.outputDescription);
        EXPECT_EQ(input->text(QAccessible::Name), c.input);
    }
}

}  // namespace
