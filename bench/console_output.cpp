// The console output's cost, in three cases, each with an ASCII camera
// output and a Japanese mix:
// - throughput: 1 MB of camera output through the command engine's console
//   ring into a console output that already holds its row limit, as the
//   communication thread and the window do; it prints the throughput (in
//   the UTF-16 units the console receives, one per camera byte) and the
//   longest time the window thread was held by one append (the append and
//   the repaint it causes);
// - fill: the console filled to its limit by appends with no repaint
//   between, as a burst the window could not show in time comes in;
// - line rate: the fastest line's bytes (921.6 kbaud) fed through the
//   console ring every millisecond for a fixed time, posted to the window
//   as the engine posts them and read as the window reads them (at most
//   once a frame), into a full console of 100000 rows; it prints the CPU
//   time the program took per second of output, and the window thread's;
// - glyphs: frames of 30 new rows of camera lines, English prose and random
//   printable ASCII appended to a console of 1000 rows whose view holds 30,
//   from its first frame; it prints the time the console's paints took
//   against Qt's own drawing of the same glyphs of the same rows, as a
//   ratio, and the longest append with its repaint. It measures the
//   console's face (or the one forced) and the others named below, at the
//   console's size and a pixel larger.
// Each case says how many of the rows it brought are drawn from their
// glyphs and how many need their layout, and the output names the face
// measured: the one the console chooses, or another forced with
// --face FAMILY. --rate-seconds S sets the line rate's time; --only CASE
// runs the cases named (throughput, fill, rate) and no others; --rows N
// the throughput at the row limits given only.
// The Qt platform is the one the environment names (QT_QPA_PLATFORM;
// offscreen when unset), and the output says which: under xcb on an X
// server the repaint reaches the display as the operator's does. It says
// too whether Qt's accessibility bridge was on, as every append is then
// told to the screen readers listening; screen_reader_listener.py beside it
// runs it with one listening.
#include <sys/resource.h>

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QFontInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/console/console_buffer.h"
#include "app/console/console_edit.h"
#include "app/console/console_row_glyphs.h"
#include "app/engine/command_engine.h"
#include "app/console/console_output_pacer.h"
#include "app/window/window_poster.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kOutputBytes = 1 << 20;
constexpr int kFillRows = 400000;
constexpr int kRateRows = 100000;
constexpr int kGlyphFrames = 300;
constexpr int kGlyphRows = 30;  // a frame's new rows, as many as the view holds
constexpr int kGlyphRowLimit = 1000;
// Measured besides the console's face (in CFF outlines, which Qt blends
// with gamma): two in TrueType outlines.
const char* const kGlyphFaces[] = {"DejaVu Sans Mono", "Noto Sans Mono"};

struct Options {
    std::optional<QString> face;  // forced; else the console's choice
    int rateSeconds = 30;
    std::vector<std::string> only;  // the cases to run; none: all
    std::vector<int> rows;          // the throughput's row limits; none: all
    bool Runs(const char* name) const {
        return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
    }
};

// Stands in for the main window: the console output of the engine goes to
// the console edit, as the window's hook passes it, and the engine's posted
// messages come to it through the window's event queue.
class ConsoleWindow : public QObject, public clCommandEngine {
public:
    explicit ConsoleWindow(CConsoleEdit& edit, bool repaintEach) : edit_(edit), repaintEach_(repaintEach) {}
    ConsoleOutputPacer Pacer{[this] { OnConsoleOutput(); }};
    Clock::duration Longest{};
    size_t Appends = 0;
    size_t Units = 0;

protected:
    void AppendConsoleText(std::u16string_view text) override {
        const auto start = Clock::now();
        edit_.AddText(text.data(), text.size());
        if (repaintEach_) QCoreApplication::processEvents();  // the repaint
        Longest = std::max(Longest, Clock::now() - start);
        ++Appends;
        Units += text.size();
    }

    bool event(QEvent* event) override {
        if (event->type() != EngineEvent::Kind()) return QObject::event(event);
        if (static_cast<EngineEvent*>(event)->Message == EngineMessage::ConsoleOutput) Pacer.Told();
        return true;
    }

private:
    CConsoleEdit& edit_;
    const bool repaintEach_;
};

// A reply line of a camera, a memory dump or a setting, with its end.
std::string CameraLine(int i, const char* end) {
    char line[80];
    const int n = std::snprintf(line, sizeof line, ">%d 0123456789ABCDEF FEDCBA9876543210 GAIN_G_ODD=%d%s", i % 4096,
                                i % 512, end);
    return std::string(line, static_cast<size_t>(n));
}

// Reply lines of a camera, ending in CR LF.
std::string AsciiOutput() {
    std::string bytes;
    for (int i = 0; bytes.size() < kOutputBytes; ++i) bytes += CameraLine(i, "\r\n");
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

struct Case {
    const char* label;
    std::u16string output;
};

// A console output on a page that owns it, as the console's: without a
// parent the edit keeps its default font instead of the fixed one.
class Console {
    QWidget page_;

public:
    Console(int rows, const Options& options) : edit(*new CConsoleEdit(&page_)) {
        edit.SetFixedFont();
        if (options.face) {
            QFont font = edit.font();
            font.setFamilies({*options.face});
            edit.setFont(font);
        }
        edit.Configure(78, rows);
        edit.resize(640, 360);
        page_.resize(640, 360);
        page_.show();
    }

    // Appends with no repaint between until the limit is held; the time taken.
    double Fill(const std::u16string& output) {
        constexpr size_t kFillChunk = 1 << 16;
        const auto start = Clock::now();
        const auto full = [this] { return edit.Buffer().Lines().size() >= static_cast<size_t>(edit.Buffer().MaxRows()); };
        for (size_t at = 0; !full(); at += kFillChunk)
            edit.AddText(output.data() + at % output.size(), std::min(kFillChunk, output.size() - at % output.size()));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        QCoreApplication::processEvents();
        return ms;
    }

    // Of the rows from one on that are held, how many are drawn (or only
    // measured) from their glyphs and how many need their layout, as
    // "glyphs / layout".
    enum class For { Drawing, Measuring };
    std::string Paths(int64_t from, For what) const {
        CConsoleRowGlyphs glyphs;
        glyphs.Reset(edit.font(), edit.viewport());
        const auto byGlyph = [&](const std::u16string& row) {
            return what == For::Drawing ? glyphs.Glyphs(row).has_value() : glyphs.Width(row).has_value();
        };
        size_t byGlyphs = 0, byLayout = 0;
        for (int64_t row = std::max(from, edit.Buffer().FirstRow()); row <= edit.Buffer().LastRow(); ++row)
            ++(byGlyph(edit.Buffer().Row(row)) ? byGlyphs : byLayout);
        char text[64];
        std::snprintf(text, sizeof text, "%7zu / %-6zu", byGlyphs, byLayout);
        return text;
    }

    CConsoleEdit& edit;
};

void Throughput(const Case& c, int rows, const Options& options) {
    Console console(rows, options);
    console.Fill(c.output);
    const int64_t from = console.edit.Buffer().LastRow();
    ConsoleWindow window(console.edit, true);
    // The output comes in what 921.6 kbaud brings in a 60th of a second,
    // about 1536 units: twice as often as the window reads in a flood, so a
    // figure here is never better than the window's.
    constexpr size_t kChunk = clCommandEngine::kFastestLineBytesPerSecond / 60;
    const auto start = Clock::now();
    for (size_t at = 0; at < c.output.size(); at += kChunk) {
        // What the communication thread writes, then the posted message.
        window.EchoToConsole(std::u16string_view(c.output).substr(at, kChunk));
        window.OnConsoleOutput();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  %-12s rows %6d  %7.2f MB/s   longest append %6.2f ms   rows drawn by glyphs / layout %s\n",
                c.label, rows, window.Units / 1e6 / seconds,
                std::chrono::duration<double, std::milli>(window.Longest).count(),
                console.Paths(from, Console::For::Drawing).c_str());
}

void Fill(const Case& c, const Options& options) {
    Console console(kFillRows, options);
    const double ms = console.Fill(c.output);
    std::printf("  %-12s %8.1f ms   rows measured by glyphs / layout %s\n", c.label, ms,
                console.Paths(0, Console::For::Measuring).c_str());
}

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void LineRate(const Case& c, const Options& options) {
    Console console(kRateRows, options);
    console.Fill(c.output);
    const int64_t from = console.edit.Buffer().LastRow();
    ConsoleWindow window(console.edit, false);
    WindowPoster poster(&window);
    window.Poster = &poster;
    // The communication thread: every millisecond what the line brought
    // since, into the console ring, as it writes a batch it received.
    std::atomic<bool> stop{false};
    const auto start = Clock::now();
    std::thread line([&] {
        const std::u16string_view output(c.output);
        size_t sent = 0;
        for (auto next = start; !stop; next += std::chrono::milliseconds(1)) {
            std::this_thread::sleep_until(next);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const auto due = static_cast<size_t>(seconds * clCommandEngine::kFastestLineBytesPerSecond);
            for (; sent < due;) {
                const size_t at = sent % output.size();
                const size_t n = std::min(due - sent, output.size() - at);
                window.EchoToConsole(output.substr(at, n));
                sent += n;
            }
        }
    });
    const double process = ProcessCpuSeconds();
    const double thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    QEventLoop loop;
    QTimer::singleShot(options.rateSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double processUsed = ProcessCpuSeconds() - process;
    const double threadUsed = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    stop = true;
    line.join();
    window.Poster = nullptr;
    poster.Detach();
    std::printf("  %-12s %7.1f %% of one core (window thread %5.1f %%)   %zu appends, %.2f MB/s shown, longest %6.2f ms"
                "   rows drawn by glyphs / layout %s\n",
                c.label, 100 * processUsed / seconds, 100 * threadUsed / seconds, window.Appends,
                window.Units / 1e6 / seconds, std::chrono::duration<double, std::milli>(window.Longest).count(),
                console.Paths(from, Console::For::Drawing).c_str());
}

// The rows of one frame of a kind of text, each ending in a line feed.
using FrameText = std::u16string (*)(int frame);

std::u16string CameraLines(int frame) {
    std::string bytes;
    for (int i = frame * kGlyphRows; i < (frame + 1) * kGlyphRows; ++i) bytes += CameraLine(i, "\n");
    return AsUnits(bytes);
}

// Rows of about 70 columns, each from its own place in the text.
std::u16string EnglishProse(int frame) {
    static const std::string prose =
        "The camera answers each command with a line of its own, and the operator reads the settings back before "
        "a scan begins. When the exposure is changed while the line is running, the new value takes effect with "
        "the next frame, so a short pause keeps the images even. Gain, offset and the test pattern are kept in "
        "the camera's memory until it is switched off; a saved set of values can be loaded again at any time. ";
    std::string bytes;
    for (int i = frame * kGlyphRows; i < (frame + 1) * kGlyphRows; ++i) {
        const size_t from = static_cast<size_t>(i) * 37 % prose.size();
        bytes += (prose + prose).substr(from, 70) + "\n";
    }
    return AsUnits(bytes);
}

std::u16string RandomAscii(int frame) {
    std::mt19937 random(static_cast<unsigned>(frame));
    std::uniform_int_distribution<int> printable(0x20, 0x7E);
    std::u16string units;
    for (int i = 0; i < kGlyphRows; ++i) {
        for (int column = 0; column < 77; ++column) units += static_cast<char16_t>(printable(random));
        units += u'\n';
    }
    return units;
}

using PaintTime = Clock::duration;

// The console, its paints timed.
class TimedConsoleEdit : public CConsoleEdit {
public:
    using CConsoleEdit::CConsoleEdit;
    PaintTime Painted{};

protected:
    void paintEvent(QPaintEvent* event) override {
        const auto start = Clock::now();
        CConsoleEdit::paintEvent(event);
        Painted += Clock::now() - start;
    }
};

// Qt's own drawing of the rows the console shows: the same glyphs drawn by
// the painter, each row in its band over the background, its paints timed.
class QtDrawnRows : public QWidget {
public:
    explicit QtDrawnRows(const CConsoleEdit& edit, QWidget* parent) : QWidget(parent), edit_(edit) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFont(edit.font());
        resize(edit.viewport()->size());
        glyphs_.Reset(edit.font(), edit.viewport());
    }
    PaintTime Painted{};

protected:
    void paintEvent(QPaintEvent* event) override {
        const auto start = Clock::now();
        QPainter painter(this);
        painter.fillRect(event->rect(), edit_.palette().base());
        painter.setPen(edit_.palette().color(QPalette::Text));
        const int line = edit_.fontMetrics().lineSpacing();
        const clConsoleBuffer& buffer = edit_.Buffer();
        const int64_t top = std::max(buffer.FirstRow(), buffer.LastRow() - height() / line + 1);
        for (int64_t row = top; row <= buffer.LastRow(); ++row) {
            const QRect band(0, static_cast<int>(row - top) * line, width(), line);
            painter.setClipRect(band);
            if (const std::optional<QGlyphRun> glyphs = glyphs_.Glyphs(buffer.Row(row)))
                painter.drawGlyphRun(QPointF(3, band.top()), *glyphs);  // the console's margin
        }
        Painted += Clock::now() - start;
    }

private:
    const CConsoleEdit& edit_;
    CConsoleRowGlyphs glyphs_;
};

double Microseconds(PaintTime time) { return std::chrono::duration<double, std::micro>(time).count(); }

void GlyphImages(const char* label, FrameText text, const QFont& face) {
    QWidget page;
    page.resize(1300, 700);
    auto* edit = new TimedConsoleEdit(&page);
    edit->setFont(face);
    edit->Configure(78, kGlyphRowLimit);
    edit->resize(640, 200);
    page.show();
    // The view as high as the rows of a frame.
    const int line = edit->fontMetrics().lineSpacing();
    edit->resize(640, kGlyphRows * line + edit->height() - edit->viewport()->height());
    auto* qt = new QtDrawnRows(*edit, &page);
    qt->move(650, 0);
    qt->show();
    // Full of empty rows, shown and settled before the first frame.
    const std::u16string empty(kGlyphRowLimit, u'\n');
    edit->AddText(empty.data(), empty.size());
    while (!page.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    edit->Painted = qt->Painted = {};
    Clock::duration longest{};
    for (int frame = 0; frame < kGlyphFrames; ++frame) {
        const std::u16string rows = text(frame);
        const auto start = Clock::now();
        edit->AddText(rows.data(), rows.size());
        QCoreApplication::processEvents();  // the repaint
        longest = std::max(longest, Clock::now() - start);
        qt->update();
        QCoreApplication::processEvents();
    }
    std::printf("    %-22s console %7.1f us a frame   Qt %7.1f us   ratio %5.2f   longest append %6.2f ms\n", label,
                Microseconds(edit->Painted) / kGlyphFrames, Microseconds(qt->Painted) / kGlyphFrames,
                Microseconds(edit->Painted) / Microseconds(qt->Painted),
                std::chrono::duration<double, std::milli>(longest).count());
}

void GlyphImages(const Options& options) {
    const Console console(1, options);
    std::vector<QFont> faces = {console.edit.font()};
    for (const char* family : kGlyphFaces) {
        QFont face = console.edit.font();
        face.setFamilies({QString::fromLatin1(family)});
        if (QFontInfo(face).family() == QFontInfo(faces.front()).family()) continue;
        if (QFontInfo(face).family() == face.families().front())
            faces.push_back(face);
        else
            std::printf("  \"%s\" is not installed: not measured\n", family);
    }
    // At the console's size, whose even pixels put the console's face at
    // whole pixels, and at one more, where advances fall between pixels.
    for (QFont face : faces) {
        for (const int pixels : {face.pixelSize(), face.pixelSize() + 1}) {
            face.setPixelSize(pixels);
            std::printf("  face \"%s\" %d px\n", qUtf8Printable(QFontInfo(face).family()), pixels);
            GlyphImages("camera lines", CameraLines, face);
            GlyphImages("English prose", EnglishProse, face);
            GlyphImages("random printable ASCII", RandomAscii, face);
        }
    }
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (!std::strcmp(argv[i], "--face") && value)
            options.face = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--rate-seconds") && value)
            options.rateSeconds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--only") && value)
            options.only.emplace_back(argv[++i]);
        else if (!std::strcmp(argv[i], "--rows") && value)
            options.rows.push_back(std::atoi(argv[++i]));
        else
            return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s [--face FAMILY] [--rate-seconds S] [--only throughput|fill|rate|glyphs]... [--rows N]...\n", argv[0]);
        return 2;
    }
    const Case cases[] = {{"ASCII", AsUnits(AsciiOutput())}, {"Japanese mix", AsUnits(JapaneseMix())}};
    {
        const Console console(1, *options);
        const QFontInfo face(console.edit.font());
        std::printf("Console output on platform %s, face \"%s\" %d px (%s)\n",
                    qUtf8Printable(QGuiApplication::platformName()), qUtf8Printable(face.family()), face.pixelSize(),
                    options->face ? "forced" : "the console's choice");
        if (options->face && face.family() != *options->face)
            std::printf("  \"%s\" is not installed: measured the face given in its place\n",
                        qUtf8Printable(*options->face));
    }
    if (options->Runs("throughput")) {
        std::printf("Throughput: 1 MB of camera output through the console ring into a full console, a repaint\n"
                    "after each append\n");
        for (int rows : options->rows.empty() ? std::vector<int>{1000, 100000, 400000} : options->rows)
            for (const Case& c : cases) Throughput(c, rows, *options);
    }
    if (options->Runs("fill")) {
        std::printf("Fill: %d rows by appends of 65536 units, no repaint between\n", kFillRows);
        for (const Case& c : cases) Fill(c, *options);
    }
    if (options->Runs("rate")) {
        std::printf("Line rate: the fastest line (%llu bytes/s) for %d s through the console ring into a full\n"
                    "console of %d rows, as the window gets it\n",
                    static_cast<unsigned long long>(clCommandEngine::kFastestLineBytesPerSecond),
                    options->rateSeconds, kRateRows);
        for (const Case& c : cases) LineRate(c, *options);
    }
    if (options->Runs("glyphs")) {
        std::printf("Glyphs: %d frames of %d new rows into a console of %d rows, from its first frame, painted by\n"
                    "the console and by Qt drawing the same glyphs\n",
                    kGlyphFrames, kGlyphRows, kGlyphRowLimit);
        GlyphImages(*options);
    }
    // The bridge comes up while the events run.
    if (QAccessible::isActive()) std::printf("  with the accessibility bridge on: every append told to screen readers\n");
    std::printf("  targets on an X display: ASCII at least 2 MB/s, Japanese mix at least 1.5 MB/s, longest append\n"
                "  under 16 ms, at every row limit; the fill of 400000 rows at most 267 / 77 ms; at the fastest\n"
                "  line at most 8 %% of one core; the glyphs' ratio to Qt at most 1, their longest append under\n"
                "  16 ms\n");
    return 0;
}
