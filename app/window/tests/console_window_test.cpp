// The console tab in the main window, over the camera simulator: its row
// limit from the settings, what keeps its output, a reply shown before its
// command's end, a flood appended once a frame, and where the operator's
// keys go after a console command.
#include <QScrollBar>
#include <QTest>

#include <atomic>
#include <thread>

#include "app/window/tests/window_fixture.h"
#include "tests/fixtures/camera/fixture_paths.h"

namespace {

using D = CCamCtrlDlg;

using ConsoleWindowTest = MainWindowTest;

// Runs a check when a control takes the focus.
class OnFocusIn : public QObject {
public:
    OnFocusIn(QWidget* control, std::function<void()> check) : check_(std::move(check)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) check_();
        return false;
    }

private:
    std::function<void()> check_;
};

TEST_F(ConsoleWindowTest, ConsoleRowsFromTheSettingsLimitTheOutput) {
    const struct {
        const char* name;
        std::string setting;  // empty: no key
        int32_t rows;
    } cases[] = {
        {"no key", "", 1000},
        {"three rows", "Console Rows=3", 3},
        {"below one keeps the row being filled", "Console Rows=0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni(true, c.setting.empty() ? "" : "[App]\r\n" + c.setting + "\r\n");
        Start();
        ASSERT_TRUE(ConnectWindow());
        ASSERT_TRUE(SendConsoleLine("GA7"));
        ASSERT_TRUE(SendConsoleLine("GA8"));
        Settle();
        const clConsoleBuffer& rows = window_->ConsolePage.Output->Buffer();
        EXPECT_EQ(rows.MaxRows(), c.rows);
        EXPECT_LE(rows.Lines().size(), static_cast<size_t>(c.rows));
        // Two echoes and their replies fill three rows and more.
        if (c.rows == 3) {
            EXPECT_EQ(rows.Lines().size(), 3u);
        }
        EXPECT_EQ(ConsoleText().split(QLatin1Char('\n')).size(), static_cast<qsizetype>(rows.Lines().size()));
        Stop();
    }
}

TEST_F(ConsoleWindowTest, ConnectAndCameraFileKeepTheOutput) {
    WriteIni(true);
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"disconnect and connect again",
         [this] {
             QTest::mouseClick(Control(D::kIdDisconnect), Qt::LeftButton);
             ASSERT_FALSE(window_->Connected);
             QTest::mouseClick(Control(D::kIdConnect), Qt::LeftButton);
             ASSERT_TRUE(window_->Connected);
         }},
        {"another camera file",
         [this] {
             files_.answers.push_back(QString::fromStdString(std::string(kFixtureCameraFile)));
             QTest::mouseClick(Control(D::kIdSelectCamera), Qt::LeftButton);
             ASSERT_EQ(app_->CameraFile, kFixtureCameraFile);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ASSERT_TRUE(ConnectWindow());
        ASSERT_TRUE(SendConsoleLine("GA7"));
        Settle();
        const QString before = ConsoleText();
        ASSERT_TRUE(before.contains("GA7\n")) << before.toStdString();
        c.act();
        Settle();
        EXPECT_EQ(ConsoleText(), before);
        Stop();
    }
}

TEST_F(ConsoleWindowTest, InputHasTheFocusAndItsLineSelectedAfterACommand) {
    WriteIni(true);
    const struct {
        const char* name;
        bool enter;  // else the Send button
    } cases[] = {
        {"Enter in the input line", true},
        {"a click on Send", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        window_->activateWindow();
        ASSERT_TRUE(ConnectWindow());
        ASSERT_TRUE(ShowConsole());
        auto* input = Control<QLineEdit>(1015);
        QTest::mouseClick(input, Qt::LeftButton);
        QTest::keyClicks(input, "GA7");
        const size_t before = sim_.Received().size();
        if (c.enter)
            QTest::keyClick(input, Qt::Key_Return);
        else
            QTest::mouseClick(Control(1016), Qt::LeftButton);
        ASSERT_TRUE(sim_.WaitForCommands(before + 1, 20000));
        ASSERT_TRUE(PumpUntil([&] { return window_->EngineCommState() == kStateIdle && Enabled(1015); }));
        Settle();
        EXPECT_EQ(sim_.Camera().Values("GA"), std::vector<int32_t>{7});
        EXPECT_EQ(QApplication::focusWidget(), input);
        EXPECT_EQ(input->text(), QStringLiteral("GA7"));
        EXPECT_EQ(input->selectedText(), QStringLiteral("GA7"));
        // Typing goes over the line.
        QTest::keyClicks(input, "GA9");
        EXPECT_EQ(input->text(), QStringLiteral("GA9"));
        Stop();
    }
}

// A camera that answers within a frame of the command's echo: when the
// command's end moves the focus to the input line, the console already
// shows the reply whole, as it stays.
TEST_F(ConsoleWindowTest, AReplyIsShownBeforeTheCommandsEndIsHandled) {
    WriteIni(true);
    const struct {
        const char* name;
        unsigned chunkDelayMs;
        size_t chunkSize;  // 0: whole
    } cases[] = {
        {"whole", 0, 0},
        {"in pieces 3 ms apart", 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camsim::Script script;
        script.firstDelayMs = 5;
        script.chunkDelayMs = c.chunkDelayMs;
        script.chunkSize = c.chunkSize;
        sim_.SetScript("GA", script);
        Start();
        window_->activateWindow();
        ASSERT_TRUE(ConnectWindow());
        ASSERT_TRUE(ShowConsole());
        auto* input = Control<QLineEdit>(1015);
        input->setText("GA7");
        // The operator sends with the button, which keeps the focus until the command's end.
        QTest::mouseClick(Control(1016), Qt::LeftButton);
        ASSERT_NE(QApplication::focusWidget(), input);
        QString atEnd;
        const OnFocusIn watch(input, [&] { atEnd = ConsoleText(); });
        ASSERT_TRUE(PumpUntil([&] { return !atEnd.isEmpty(); }));
        Settle();
        EXPECT_TRUE(ConsoleText().contains(">GA7")) << ConsoleText().toStdString();
        EXPECT_EQ(atEnd.toStdString(), ConsoleText().toStdString());
        Stop();
    }
}

// The fastest line's batches, each told at once: the console is appended
// to at most about once a frame, not once a batch.
TEST_F(ConsoleWindowTest, AFloodIsAppendedAtMostOnceAFrame) {
    WriteIni(false);
    Start();
    // Rows past the view, so that every append moves the scroll bar's range.
    window_->EchoToConsole(std::u16string(100, u'\n'));
    ASSERT_TRUE(PumpUntil([&] { return window_->ConsolePage.Output->Buffer().Lines().size() == 101; }));
    int appends = 0;
    QObject::connect(window_->ConsolePage.Output->verticalScrollBar(), &QScrollBar::rangeChanged,
                     [&] { ++appends; });
    std::atomic<bool> stop{false};
    std::thread line([&] {
        for (auto next = std::chrono::steady_clock::now(); !stop; next += std::chrono::milliseconds(1)) {
            std::this_thread::sleep_until(next);
            window_->EchoToConsole(u"0123456789ABCDEF\n");
        }
    });
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::milliseconds(330);
    while (std::chrono::steady_clock::now() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    stop = true;
    line.join();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(appends, 4);
    // 30 a second (a frame of 33 ms), room for a timer's jitter, and the two reads at hand at once.
    EXPECT_LE(appends, 3 * ms / (2 * 33) + ConsoleOutputPacer::kReadsAtHand);
    Stop();
}

// A burst larger than the console ring while the window does not read it:
// the console shows a row in the window's language that tells how many
// characters were lost, then the newest text, and no row joins text from
// the two sides of the gap.
TEST_F(ConsoleWindowTest, TextTheWindowCouldNotTakeInTimeIsMarkedAsLost) {
    // Rows of 50 characters, some 19000 more than the ring holds, so that the
    // newest text begins inside a row.
    const size_t ringUnits = clCommandEngine::kConsoleRingSize / sizeof(char16_t);
    const int rows = static_cast<int>(ringUnits / 50) + 379;
    std::u16string burst;
    for (int i = 0; i < rows; ++i) {
        const std::string row = QString::asprintf("L%05d 0123456789ABCDEF FEDCBA9876543210 GAIN=398\n", i).toStdString();
        burst.append(row.begin(), row.end());
    }
    const size_t lost = burst.size() - ringUnits;
    ASSERT_NE(lost % 50, 0u);
    const struct {
        const char* lang;
        QString mark;
    } cases[] = {
        {"en_US.UTF-8", QString("--- %1 characters of output were lost ---").arg(lost)},
        {"ja_JP.UTF-8", QString::fromUtf16(u"--- 出力のうち %1 文字が失われました ---").arg(lost)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        ::setenv("LANG", c.lang, 1);
        WriteIni(false, "[App]\r\nConsole Rows=" + std::to_string(rows + 2) + "\r\n");
        Start();
        window_->EchoToConsole(u"AB");
        Settle();
        window_->EchoToConsole(burst);
        Settle();
        const QString shown = ConsoleText();
        const QString head = "AB\n" + c.mark + "\n";
        EXPECT_EQ(shown.left(head.size()).toStdString(), head.toStdString());
        EXPECT_TRUE(shown.mid(head.size()) == QString::fromStdU16String(burst.substr(lost)));
        Stop();
    }
}

}  // namespace
