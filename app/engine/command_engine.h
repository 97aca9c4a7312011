#pragma once
// The command engine of the main window, without the window: it owns the
// connection to the camera and runs one command at a time over the current
// port. The main window derives from it, receives its five messages through
// an IUiPoster, calls the On... handlers on its own thread and supplies the
// hooks (message boxes, wait message, console, camera model, focus).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/engine/lost_output_marker.h"
#include "app/engine/engine_connection.h"
#include "app/engine/ring_buffer.h"
#include "app/engine/ui_poster.h"
#include "app/model/command_text.h"
#include "app/ports/cam_port.h"
#include "app/ports/lumora_plugin.h"
#include "platform/files.h"
#include "platform/worker_thread.h"

class clSimpleLog;

// Command results (LastResult).
enum : int {
    kResultNone = 0,       // no command has run yet
    kResultRunning = 1,    // taken for sending, not ended
    kResultDone = 4,       // EOT received
    kResultTimeout = 5,    // receive time-out
    kResultCancelled = 6,  // cancelled by the operator
    kResultSendFailed = 7, // the port's SendData failed
};

// Engine states (CommState).
enum : int {
    kStateDisconnected = -1,
    kStateIdle = 0,
    kStateSending = 1,
    kStateWaitFirst = 2,
    kStateReceiving = 3,
};

class clCommandEngine {
public:
    // The receive ring holds more than a second of the fastest line (921,600
    // baud, ten bits a byte), so that a communication thread held up for a
    // second (a loaded machine) loses nothing.
    static constexpr uint64_t kFastestLineBytesPerSecond = 921600 / 10;
    static constexpr uint64_t kRecvRingSize = 128 * 1024;
    static_assert(kRecvRingSize > kFastestLineBytesPerSecond);
    // The window is held longest by a screen reader's read of the whole
    // console text: up to 7.5 s for 400000 rows as wide as the wrap on a
    // loaded machine (bench_console_accessible on a desktop). The console
    // ring, where every received byte takes one UTF-16 unit, holds the
    // fastest line's output for more than twice that.
    static constexpr uint64_t kLongestWindowHoldSeconds = 8;
    static constexpr uint64_t kConsoleRingSize = 4 * 1024 * 1024;
    static_assert(kConsoleRingSize / sizeof(char16_t) > 2 * kLongestWindowHoldSeconds * kFastestLineBytesPerSecond);
    // A command line holds at most 499 characters and its CR.
    static constexpr size_t kMaxCommandUnits = 500;
    static constexpr uint32_t kDefaultTimeoutMs = 20000;
    // A reply line keeps its '>', as much as the camera model reads and one
    // byte more, which shows whether a UTF-8 character was cut there.
    static constexpr size_t kMaxReplyLineUnits = 1 + kReplyTextUnits + 1;

    clCommandEngine() : clCommandEngine(kRecvRingSize, kConsoleRingSize) {}
    // Rings of other sizes (the console's even), for tests that lap them.
    clCommandEngine(uint64_t recvRingSize, uint64_t consoleRingSize);
    virtual ~clCommandEngine();
    clCommandEngine(const clCommandEngine&) = delete;
    clCommandEngine& operator=(const clCommandEngine&) = delete;

    // Set by the owner before Connect: the selected port (may give null),
    // the program's log, the host record whose time-outs the engine reads
    // whenever it arms a receive time-out, the way to the window thread.
    std::function<clCamPort*()> CurrentPortSource;
    clSimpleLog* Log = nullptr;
    const PlugInHostInfo* HostInfo = nullptr;
    IUiPoster* Poster = nullptr;
    // Opens the file of a replay (null when it can't be read); unset, only a
    // regular file is opened. Tests put in files whose reads block.
    using TextFileOpener = std::function<std::unique_ptr<platform::ByteSource>(const std::string& path)>;
    TextFileOpener TextLoadFileSource;

    // 0 connected; 1 no current port (nothing shown) or already connected;
    // else the port's nonzero Connect code, after its message.
    int Connect();
    // Ends the connection; harmless when not connected.
    void Disconnect();

    // Hands one command (its text ends with CR) to the command thread and
    // returns at once. The engine is claimed atomically: 0 taken; 1 refused
    // because not connected or a command is claimed or running; 3 refused
    // because the text is longer than kMaxCommandUnits (never cut). Used by
    // the replay; the result comes as CommandDoneEvent and LastResult.
    int SendCommand(std::u16string_view text);
    // The pages' send: nothing while busy; otherwise the command is handed
    // over with ShowResult and PostCompletion, so its end posts CommandDone
    // and a failure shows its message. Same results as SendCommand.
    int SendReportedCommand(std::u16string_view text);
    // The console's send: the line with CR appended, as a page sends.
    int SendConsoleCommand(std::u16string_view line);
    // Appends text to the console (any thread).
    int EchoToConsole(std::u16string_view text);
    // Cancel receiving: the running command (or the idle wait) ends with 6.
    void OnCancelReceive();

    bool IsBusy() const { return TextLoadActive || CommState != kStateIdle; }

    // Handlers of the posted messages, on the window thread.
    // Where output was lost, because the communication thread could not
    // read the receive ring in time or the window the console ring, a row
    // says how much; losses that meet make one row.
    void OnConsoleOutput();
    void OnResponseLines();
    void OnCommandDone();
    // lParam: the replay's result and the number of the replay that posted
    // it; the end of a replay that no longer runs is dropped.
    void OnTextLoadDone(intptr_t lParam);
    static int TextLoadDoneResult(intptr_t lParam) { return static_cast<int>(lParam & 0xFF); }
    void ShowResultMessage();
    // true when the window must be refreshed. The line holds one received
    // byte per unit; it is decoded before anything reads it.
    bool ParseResponseLine(std::u16string_view line);
    bool ParseIdentity(std::u16string_view text);

    // Replay of a settings text file on its own thread. 0 started; 1 when
    // not connected, busy, or the thread can't start.
    int StartTextLoad(const std::string& path);
    // Stops and joins a running replay; harmless when none runs. A replay
    // in a read of its file, which nothing can wake, is left to it.
    void StopTextLoad();

    std::string GetElapsedText() const;

    std::atomic<bool> Connected{false};
    std::atomic<int> CommState{kStateDisconnected};
    std::atomic<int> LastResult{kResultNone};
    std::atomic<bool> ShowResult{false};
    std::atomic<bool> PostCompletion{false};
    std::atomic<bool> TextLoadActive{false};
    // Camera identity from the last reply lines holding "Type=", "Ver.=",
    // "Serial="; window thread only.
    std::u16string TypeText, VersionText, SerialText;

    clRingBuffer RecvRing;     // set up while connected
    clRingBuffer ConsoleRing;  // console text as UTF-16 units

protected:
    // Window hooks; the defaults do nothing.
    virtual void UpdateControls() {}
    virtual void AppendConsoleText(std::u16string_view /*text*/) {}
    // A reply line without its '>' for the current camera; true when it
    // changed the model.
    virtual bool OnCameraReplyLine(std::u16string_view /*text*/) { return false; }
    // A message box of a text of the program's table: caption 0 is a plain
    // box with OK; otherwise a box owned by the window with that caption
    // text, the exclamation icon and OK.
    virtual void ShowMessageBox(int /*textNumber*/, int /*captionNumber*/) {}
    virtual void ShowWaitMessage(bool /*show*/, int /*textNumber*/, int /*captionNumber*/) {}
    virtual void FocusConsoleInput() {}
    virtual bool WindowExists() const { return true; }

    // The current connection's events (window thread only); null while not
    // connected.
    const clEngineConnection* Connection() const { return Conn.get(); }

private:
    static void RecvCallback(const unsigned char* data, unsigned int length, void* user);
    void CommThreadProc(std::shared_ptr<clEngineConnection> c);
    void ElapsedTimeThreadProc(std::shared_ptr<clEngineConnection> c);
    struct TextLoadControl;
    void TextLoadThreadProc(std::shared_ptr<clEngineConnection> c,
                            std::shared_ptr<TextLoadControl> control, TextFileOpener open,
                            std::string path);
    static intptr_t TextLoadDoneParam(int result, uint32_t number) {
        return static_cast<intptr_t>(number) << 8 | result;
    }
    // Cancel receiving: a replay in a read of its file can't see it, so it is
    // left to its read and ends here as a cancelled replay does.
    void CancelTextLoadRead();

    enum class HandOverKind {
        Plain,     // SendCommand
        Reported,  // pages and console: ShowResult and PostCompletion
        Replay,    // refused while an outcome waits unconsumed in CommandDoneEvent
    };
    // stop: the replay's abort event, which also ends the echo's retries.
    int HandOver(clEngineConnection& c, std::u16string_view text, HandOverKind kind,
                 const platform::PollableEvent* stop = nullptr);
    // The reply line that the communication thread collects. Broken when
    // received bytes of it were lost: it was none the camera sent, so it is
    // dropped whole, up to its end.
    struct ReplyLine {
        std::u16string Text;
        bool Broken = false;
    };
    void TakeSendRequest(clEngineConnection& c, ReplyLine& line, bool& waiting);
    // lost: received bytes that were overwritten before these were read.
    void HandleBatch(clEngineConnection& c, const unsigned char* bytes, size_t n, uint64_t lost,
                     ReplyLine& line, bool& waiting);
    void EndLine(clEngineConnection& c, ReplyLine& line);
    void CompleteCommand(clEngineConnection& c, int result);
    // Completes the command; timed: its elapsed time runs and stops here.
    void EndCommand(clEngineConnection& c, int result, bool timed);
    // Without a connection (the window thread) the console's post is
    // retried until it is queued; otherwise until the connection quits or
    // stop is set. setWhenWritten is set once the text is in the ring,
    // before the post. lostBefore units that never reached the ring are
    // kept as a gap before the text.
    void WriteConsole(std::u16string_view text, const clEngineConnection* c,
                      const platform::PollableEvent* stop = nullptr,
                      platform::PollableEvent* setWhenWritten = nullptr, uint64_t lostBefore = 0);
    // Received units that never reached the console ring. Kept beside the
    // ring, not in it, so that a lap of the ring can't overwrite them.
    struct ConsoleGap {
        uint64_t At;     // units written to the console ring before it
        uint64_t Units;  // received and never written
    };
    // Hands units read from the console ring to the console, with a row for
    // each gap where it falls; the lost units before them and the gaps
    // there make one row first.
    void ShowConsoleUnits(const char16_t* units, size_t n, uint64_t lost, const std::vector<ConsoleGap>& gaps);
    // true when queued; false when there is no poster or c quits or stop is
    // set first.
    bool PostUntilQueued(EngineMessage message, intptr_t lParam, const clEngineConnection* c,
                         const platform::PollableEvent* stop = nullptr);
    void PostOnce(EngineMessage message, intptr_t lParam = 0);
    void ShowConsoleText(std::u16string_view text);
    uint32_t TimeoutMs(bool first) const;
    // The disconnect: no text and nothing timed.
    void ClearElapsed();
    // On the communication thread: a command was taken for sending (shows
    // "00:00") / ended (sets the final text; the caller posts its refresh).
    void StartElapsed(clEngineConnection& c);
    void StopElapsed();
    bool JoinCommThread(clEngineConnection& c);
    // Joins within 5 s (looks 50 ms apart); wait false gives the thread up at
    // once. Either way a thread still running is logged and left detached.
    void JoinOrLog(platform::WorkerThread& thread, const char* name, bool wait = true);

    const uint64_t RecvRingSize;
    // What the console's handler reads the whole console ring into.
    std::unique_ptr<char16_t[]> ConsoleUnits;
    clLostOutputMarker ConsoleShownRow;  // of the text handed to the console; window thread
    uint64_t ConsoleUnitsTaken = 0;      // read or lost by the window; window thread

    std::shared_ptr<clEngineConnection> Conn;
    platform::WorkerThread CommThread;
    platform::WorkerThread ElapsedThread;
    platform::WorkerThread TextLoadThread;
    std::shared_ptr<TextLoadControl> TextLoad;  // the running replay's
    uint32_t TextLoadNumber = 0;                // of the last replay started

    // The hand-over: claim, buffer and request flag change together.
    std::mutex SendLock;
    std::string SendBuffer;  // the command in the system's narrow encoding, CR included
    bool RequestPending = false;

    // Console ring writes and reads, ConsoleGaps, ConsoleUnitsIn and
    // ConsolePending.
    std::mutex ConsoleLock;
    std::vector<ConsoleGap> ConsoleGaps;  // oldest first, not yet taken by the window
    uint64_t ConsoleUnitsIn = 0;          // written to the console ring
    bool ConsolePending = false;
    std::mutex RecvEventLock;  // RecvDataEvent set/reset against the pending count
    std::mutex ResponseLock;   // ResponseLines and ResponsePending
    std::deque<std::u16string> ResponseLines;
    bool ResponsePending = false;

    using ElapsedClock = std::chrono::steady_clock;
    mutable std::mutex ElapsedLock;  // the elapsed text and the timing below
    std::string ElapsedText;
    ElapsedClock::time_point ElapsedStart{};
    bool ElapsedRunning = false;
    bool ElapsedThreadSleeps = false;  // waits without a deadline: a send must wake it
};

// A reply line as received (one byte per unit) as text: its first
// kReplyTextUnits bytes, UTF-8 cut before a character that does not fit, or
// CP932 when the bytes are not valid UTF-8.
std::u16string DecodeReplyLine(std::u16string_view byteUnits);

// "%02d:%02d" of whole minutes and seconds (minutes may have more digits).
std::string FormatElapsed(int64_t seconds);
