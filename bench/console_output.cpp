// Sends 1 MB of camera output through the command engine's console ring
// into a console output that already holds its row limit, as the
// communication thread and the window do, and prints the throughput (in the
// UTF-16 units the console receives, one per camera byte) and the longest
// time the window thread was held by one append (the append and the repaint
// it causes). The Qt platform is the one the environment names
// (QT_QPA_PLATFORM; offscreen when unset), and the output says which: under
// xcb on an X server the repaint reaches the display as the operator's does.
// It says too whether Qt's accessibility bridge was on, as every append is
// then told to the screen readers listening.
#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/controls/console_edit.h"
#include "app/engine/command_engine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kOutputBytes = 1 << 20;

// Stands in for the main window: the console output of the engine goes to
// the console edit, as the window's hook passes it.
class ConsoleWindow : public clCommandEngine {
public:
    explicit ConsoleWindow(CConsoleEdit& edit) : edit_(edit) {}
    Clock::duration Longest{};
    size_t Appends = 0;
    size_t Units = 0;

protected:
    void AppendConsoleText(std::u16string_view text) override {
        const auto start = Clock::now();
        edit_.AddText(text.data(), text.size());
        QCoreApplication::processEvents();  // the repaint
        Longest = std::max(Longest, Clock::now() - start);
        ++Appends;
        Units += text.size();
    }

private:
    CConsoleEdit& edit_;
};

// Reply lines of a camera: memory dumps and settings, ending in CR LF.
std::string AsciiOutput() {
    std::string bytes;
    for (int i = 0; bytes.size() < kOutputBytes; ++i) {
        char line[80];
        const int n = std::snprintf(line, sizeof line, ">%d 0123456789ABCDEF FEDCBA9876543210 GAIN_G_ODD=%d\r\n",
                                    i % 4096, i % 512);
        bytes.append(line, static_cast<size_t>(n));
    }
    return bytes;
}

// The same with Japanese texts between, in UTF-8.
std::string JapaneseMix() {
    const std::string line = "カメラの設定を読み込みました。ゲイン＝１２３ ｶﾒﾗ Type=LX4096 Ver.=1.23 Serial=0042\r\n";
    std::string bytes;
    while (bytes.size() < kOutputBytes) bytes += line;
    return bytes;
}

// As the communication thread hands received bytes to the console: each
// byte becomes one UTF-16 unit of the same value.
std::u16string AsUnits(const std::string& bytes) {
    std::u16string units(bytes.size(), u'\0');
    std::transform(bytes.begin(), bytes.end(), units.begin(),
                   [](char b) { return static_cast<char16_t>(static_cast<unsigned char>(b)); });
    return units;
}

void Run(const char* label, const std::u16string& output, int rows) {
    // On a page that owns it, as the console's: without a parent the edit
    // keeps its default font instead of the fixed one.
    QWidget page;
    CConsoleEdit& edit = *new CConsoleEdit(&page);
    edit.SetFixedFont();
    edit.Configure(78, rows);
    edit.resize(640, 360);
    page.resize(640, 360);
    page.show();
    // Fill the console to its limit first: from then on every append drops rows.
    constexpr size_t kFillChunk = 1 << 16;
    for (size_t at = 0; edit.Buffer().Lines().size() < static_cast<size_t>(edit.Buffer().MaxRows()); at += kFillChunk)
        edit.AddText(output.data() + at % output.size(), std::min(kFillChunk, output.size() - at % output.size()));
    QCoreApplication::processEvents();

    ConsoleWindow window(edit);
    // The output comes as a window that keeps up with the fastest line takes
    // it: what 921.6 kbaud brings in one frame of 60 per second, about 1536 units.
    constexpr size_t kChunk = clCommandEngine::kFastestLineBytesPerSecond / 60;
    const auto start = Clock::now();
    for (size_t at = 0; at < output.size(); at += kChunk) {
        // What the communication thread writes, then the posted message.
        window.EchoToConsole(std::u16string_view(output).substr(at, kChunk));
        window.OnConsoleOutput();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  %-12s rows %6d (held %6zu)  %7.2f MB/s   longest append %6.2f ms   (%zu appends of up to %zu units)\n",
                label, rows, edit.Buffer().Lines().size(), window.Units / 1e6 / seconds,
                std::chrono::duration<double, std::milli>(window.Longest).count(), window.Appends, kChunk);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::u16string ascii = AsUnits(AsciiOutput());
    const std::u16string mix = AsUnits(JapaneseMix());
    std::printf("Console output: 1 MB of camera output through the console ring into a full console (platform %s)\n",
                qUtf8Printable(QGuiApplication::platformName()));
    for (int rows : {1000, 100000, 400000}) {
        Run("ASCII", ascii, rows);
        Run("Japanese mix", mix, rows);
    }
    // The bridge comes up while the events run.
    if (QAccessible::isActive()) std::printf("  with the accessibility bridge on: every append told to screen readers\n");
    std::printf("  target on an X display: ASCII at least 2 MB/s, Japanese mix at least 1.5 MB/s, longest append\n"
                "  under 16 ms, at every row limit\n");
    return 0;
}
