// Sends 1 MB of camera output through the command engine's console ring
// into the console output, in the chunks the engine hands over, and prints
// the throughput and the longest time the window thread was held by one
// append (the append and the repaint it causes).
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/controls/console_edit.h"
#include "app/engine/command_engine.h"
#include "platform/text.h"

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

protected:
    void AppendConsoleText(std::u16string_view text) override {
        const auto start = Clock::now();
        edit_.AddText(text.data(), text.size());
        QCoreApplication::processEvents();  // the repaint
        Longest = std::max(Longest, Clock::now() - start);
        ++Appends;
    }

private:
    CConsoleEdit& edit_;
};

// Reply lines of a camera: memory dumps and settings, ending in CR LF.
std::u16string AsciiOutput() {
    std::u16string text;
    for (int i = 0; text.size() < kOutputBytes; ++i) {
        char line[80];
        const int n = std::snprintf(line, sizeof line, ">%d 0123456789ABCDEF FEDCBA9876543210 GAIN_G_ODD=%d\r\n",
                                    i % 4096, i % 512);
        text.append(line, line + n);
    }
    return text;
}

// The same with Japanese texts between: 1 MB counted in UTF-8 bytes.
std::u16string JapaneseMix(size_t& utf8Bytes) {
    const std::u16string japanese = u"カメラの設定を読み込みました。ゲイン＝１２３ ｶﾒﾗ ";
    const std::u16string ascii = u"Type=LX4096 Ver.=1.23 Serial=0042\r\n";
    const size_t japaneseBytes = platform::Utf16ToUtf8(japanese).size();
    std::u16string text;
    utf8Bytes = 0;
    while (utf8Bytes < kOutputBytes) {
        text += japanese;
        text += ascii;
        utf8Bytes += japaneseBytes + ascii.size();
    }
    return text;
}

void Run(const char* label, const std::u16string& output, size_t bytes, int rows, size_t chunk) {
    CConsoleEdit edit;
    edit.resize(640, 360);
    edit.show();
    edit.SetFixedFont();
    edit.Configure(78, rows);
    ConsoleWindow window(edit);
    const auto start = Clock::now();
    for (size_t at = 0; at < output.size(); at += chunk) {
        // What the communication thread writes, then the posted message.
        window.EchoToConsole(std::u16string_view(output).substr(at, chunk));
        window.OnConsoleOutput();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  %-14s rows %6d  chunks of %4zu units: %7.2f MB/s   longest append %6.2f ms   (%zu appends)\n",
                label, rows, chunk, bytes / 1e6 / seconds,
                std::chrono::duration<double, std::milli>(window.Longest).count(), window.Appends);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::u16string ascii = AsciiOutput();
    size_t mixBytes = 0;
    const std::u16string mix = JapaneseMix(mixBytes);
    std::printf("Console output: 1 MB of camera output through the console ring into the console\n");
    // Output that comes faster than the window takes it piles up in the
    // ring, which the engine then hands over a ring's worth at a time.
    constexpr size_t kChunk = clCommandEngine::kRingSize / sizeof(char16_t);
    for (int rows : {1000, 100000}) {
        Run("ASCII", ascii, ascii.size(), rows, kChunk);
        Run("Japanese mix", mix, mixBytes, rows, kChunk);
    }
    std::printf("  target: at least 1 MB/s, longest append under 16 ms\n");
    return 0;
}
