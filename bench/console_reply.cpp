// Times a console command as the operator sees it: Enter pressed in the
// console's input line, sent through the X server, to the reply's pixels on
// the screen, read back from the X server in a grab loop; the program's
// window over the camera simulator on a pseudo-terminal. Prints the median
// and the range, the share of replies shown within one frame (33 ms) and the
// time from the echo's pixels to the reply's. Runs on an X display, e.g.
// under scripts/with_desktop_session.sh. --commands N sets how many commands
// are timed (20); --delay MS how long the camera takes to answer (0).
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/console/console_edit.h"
#include "app/lumora02_app.h"
#include "app/window/cam_ctrl_dlg.h"
#include "parvex.h"
#include "tests/fixtures/camsim/simulator.h"
#include "uikit/control_id.h"

// After Qt's headers: Xlib's macros would break them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 33;
constexpr int kIdInput = 1015;
constexpr const char* kCommand = "GA7";
// The echo's row and the reply's, as the window's coordinates.
struct Rows {
    QRect echo, reply;
};

struct Timing {
    double echoMs = -1;   // key to the echo's pixels
    double replyMs = -1;  // key to the reply's pixels; -1 when none came
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs f on the window's thread and waits for it.
void OnWindowThread(QObject* window, const std::function<void()>& f) {
    QMetaObject::invokeMethod(window, f, Qt::BlockingQueuedConnection);
}

// The screen as the X server holds it, read through a connection of its own.
class Screen {
public:
    Screen(Window window) : display_(XOpenDisplay(nullptr)), window_(window) {}
    ~Screen() {
        if (display_) XCloseDisplay(display_);
    }
    bool Open() const { return display_ != nullptr; }

    std::vector<unsigned char> Grab(const QRect& r) const {
        XImage* image = XGetImage(display_, window_, r.x(), r.y(), r.width(), r.height(), AllPlanes, ZPixmap);
        std::vector<unsigned char> pixels;
        if (!image) return pixels;
        for (int y = 0; y < r.height(); ++y) {
            const auto* line = reinterpret_cast<unsigned char*>(image->data) + y * image->bytes_per_line;
            pixels.insert(pixels.end(), line, line + r.width() * image->bits_per_pixel / 8);
        }
        XDestroyImage(image);
        return pixels;
    }

    // Enter as a keyboard gives it, to the window that has the focus.
    void PressEnter() const {
        XKeyEvent key{};
        key.display = display_;
        key.window = window_;
        key.root = DefaultRootWindow(display_);
        key.time = CurrentTime;
        key.same_screen = True;
        key.keycode = XKeysymToKeycode(display_, XK_Return);
        for (const int type : {KeyPress, KeyRelease}) {
            key.type = type;
            XEvent event{};
            event.xkey = key;
            XSendEvent(display_, window_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
        }
        XFlush(display_);
    }

private:
    Display* display_;
    Window window_;
};

// Whether the rows of a band of the grabbed area differ.
bool Differs(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, const QRect& area,
             const QRect& band) {
    if (a.size() != b.size() || a.empty()) return false;
    const size_t line = a.size() / static_cast<size_t>(area.height());
    const size_t from = static_cast<size_t>(band.top() - area.top()) * line;
    const size_t to = static_cast<size_t>(band.bottom() + 1 - area.top()) * line;
    return std::memcmp(a.data() + from, b.data() + from, std::min(to, a.size()) - from) != 0;
}

class Bench {
public:
    Bench(CCamCtrlDlg& window, camsim::Simulator& sim) : window_(window), sim_(sim) {}

    // On a thread of its own while the window's thread runs its events.
    void Run(int commands, std::vector<Timing>& timings) {
        Screen screen(windowId_);
        if (!screen.Open()) return;
        // One command first: the rows it fills say where the echo and the reply show.
        Rows rows;
        if (!Time(screen, nullptr, timings) || !WaitUntilReady()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the reply is shown
        OnWindowThread(&window_, [&] { rows = RowsOfTheLastCommand(); });
        for (int i = 0; i < commands; ++i)
            if (!Time(screen, &rows, timings)) return;
    }

    Window windowId_ = 0;

private:
    // Clears the console, presses Enter and waits for the reply's pixels.
    bool Time(const Screen& screen, const Rows* rows, std::vector<Timing>& timings) {
        if (!WaitUntilReady()) return false;
        OnWindowThread(&window_, [&] { window_.ConsolePage.Output->Clear(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the clear is painted
        const size_t sent = sim_.Received().size();
        if (!rows) {
            screen.PressEnter();
            return sim_.WaitForCommands(sent + 1, 5000);
        }
        const QRect area = rows->echo.united(rows->reply);
        const std::vector<unsigned char> before = screen.Grab(area);
        Timing t;
        const auto start = Clock::now();
        screen.PressEnter();
        while (Clock::now() - start < std::chrono::seconds(5)) {
            const std::vector<unsigned char> now = screen.Grab(area);
            const auto at = Clock::now();
            if (t.echoMs < 0 && Differs(before, now, area, rows->echo)) t.echoMs = Ms(at - start);
            if (Differs(before, now, area, rows->reply)) {
                t.replyMs = Ms(at - start);
                break;
            }
        }
        timings.push_back(t);
        return t.replyMs >= 0;
    }

    // The command has ended and the input line has the keys again.
    bool WaitUntilReady() {
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end) {
            bool ready = false;
            OnWindowThread(&window_, [&] {
                auto* input = uikit::FindControl<QLineEdit>(&window_, kIdInput);
                ready = window_.clCommandEngine::CommState == kStateIdle && input->isEnabled();
                if (!ready) return;
                // The operator's keys go to the input line: each command's end puts them there.
                if (QApplication::focusWidget() != input) input->setFocus(Qt::MouseFocusReason);
                // Typed once the line takes keys; each command leaves it there.
                if (input->text() != QLatin1String(kCommand)) input->setText(QLatin1String(kCommand));
            });
            if (ready) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    Rows RowsOfTheLastCommand() const {
        const CConsoleEdit& output = *window_.ConsolePage.Output;
        const auto inWindow = [&](const QRectF& character) {
            const QPoint topLeft = output.viewport()->mapTo(&window_, QPoint(0, 0));
            return QRect(topLeft.x(), topLeft.y() + static_cast<int>(character.top()), output.viewport()->width(),
                         static_cast<int>(std::ceil(character.height())));
        };
        // The echo's row, then the reply's.
        return {inWindow(output.CharacterRect(0)), inWindow(output.CharacterRect(static_cast<int64_t>(std::strlen(kCommand)) + 1))};
    }

    CCamCtrlDlg& window_;
    camsim::Simulator& sim_;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void Report(const std::vector<Timing>& timings, int commands, unsigned delayMs) {
    std::vector<double> reply, echo, echoToReply;
    for (const Timing& t : timings) {
        if (t.replyMs < 0) continue;
        reply.push_back(t.replyMs);
        if (t.echoMs >= 0) {
            echo.push_back(t.echoMs);
            echoToReply.push_back(t.replyMs - t.echoMs);
        }
    }
    const auto underOneFrame = std::count_if(reply.begin(), reply.end(), [](double ms) { return ms < kFrameMs; });
    std::printf("Console command: Enter in the input line to the reply's pixels, %d commands, the camera answering "
                "after %u ms\n",
                commands, delayMs);
    if (reply.empty()) {
        std::printf("  no reply was seen\n");
        return;
    }
    std::printf("  key to reply   median %6.1f ms (%.1f-%.1f)   under one frame (%.0f ms): %ld of %zu\n",
                Median(reply), *std::min_element(reply.begin(), reply.end()),
                *std::max_element(reply.begin(), reply.end()), kFrameMs, static_cast<long>(underOneFrame),
                reply.size());
    std::printf("  key to echo    median %6.1f ms   echo to reply median %6.1f ms (%zu of them shown apart)\n",
                Median(echo), Median(echoToReply),
                static_cast<size_t>(std::count_if(echoToReply.begin(), echoToReply.end(), [](double ms) { return ms > 0; })));
}

struct Options {
    int commands = 20;
    unsigned delayMs = 0;
};

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (!std::strcmp(argv[i], "--commands") && value)
            options.commands = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--delay") && value)
            options.delayMs = static_cast<unsigned>(std::max(0, std::atoi(argv[++i])));
        else
            return std::nullopt;
    }
    return options;
}

// A program folder of its own: the default camera and the simulator's port.
std::filesystem::path MakeProgramFolder(const std::string& portName) {
    const auto folder = std::filesystem::temp_directory_path() / ("lumora_console_reply_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "CamConf");
    std::filesystem::copy_file(LUMORA_BOOT_CAMERA_FILE, folder / "CamConf/_BootLumora.ini",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "Lumora02_00.ini", std::ios::binary)
        << "[CAMERA_COMM_Ch00]\r\nSelectInterface=COM port(Build In)\r\nCOM Port Name=" << portName << "\r\n["
        << portName << "]\r\nBits per Second=115200\r\n";
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s [--commands N] [--delay MS]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "%s: needs an X display (platform xcb)\n", argv[0]);
        return 2;
    }
    camsim::Simulator sim;
    if (!sim.Camera().LoadCameraFile(LUMORA_BOOT_CAMERA_FILE) || !sim.Open()) {
        std::fprintf(stderr, "the camera simulator did not start\n");
        return 1;
    }
    sim.Camera().Define("GA", 2, 0, {5});
    camsim::Script script;
    script.firstDelayMs = options->delayMs;
    sim.SetScript("GA", script);
    const std::string portName = sim.DevicePath().substr(5);  // "pts/N"
    ::setenv("PARVEX_EXTRA_PORTS", portName.c_str(), 1);
    ParvexEnumerationPorts();
    const std::filesystem::path folder = MakeProgramFolder(portName);

    auto lumora = std::make_unique<CLumora02App>();
    lumora->ProgramFile = (folder / "Lumora02").string();
    auto window = std::make_unique<CCamCtrlDlg>();
    int status = 1;
    if (lumora->StartUp(*window)) {
        window->show();
        uikit::FindControl<QPushButton>(window.get(), CCamCtrlDlg::kIdConnect)->click();
        window->TabCtrl->setCurrentWidget(&window->ConsolePage);
        window->activateWindow();
        std::vector<Timing> timings;
        Bench bench(*window, sim);
        bench.windowId_ = window->winId();
        // Not the application's loop: its end would close the window, which asks first.
        QEventLoop loop;
        std::thread run([&] {
            if (window->Connected) bench.Run(options->commands, timings);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        run.join();
        Report(timings, options->commands, options->delayMs);
        status = timings.size() == static_cast<size_t>(options->commands) ? 0 : 1;
    }
    window.reset();
    lumora->Exit();
    lumora.reset();
    sim.Close();
    std::filesystem::remove_all(folder);
    return status;
}
