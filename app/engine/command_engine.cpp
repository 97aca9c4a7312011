#include "app/engine/command_engine.h"

#include <utility>

#include "app/ports/simple_log.h"

#include "platform/text.h"

namespace {

// Texts of the program's table that the engine shows.
constexpr int kTextFailedInConnection = 27;
constexpr int kTextError = 28;
constexpr int kTextReceiveTimeout = 33;
constexpr int kTextTransmitTimeout = 68;
constexpr int kTextDisconnecting = 72;
constexpr int kTextPleaseWait = 73;

// Message of a failed port connect: codes 8 to 14 have texts 61 to 67.
int ConnectFailureText(int code) { return code >= 8 && code <= 14 ? 61 + (code - 8) : kTextError; }

// Control characters other than LF show as line breaks in the console.
void ControlsToLineFeeds(char16_t* units, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (units[i] < 0x20) units[i] = u'\n';
}

}  // namespace

clCommandEngine::clCommandEngine(uint64_t recvRingSize, uint64_t consoleRingSize)
    : RecvRingSize(recvRingSize), ConsoleUnits(new char16_t[consoleRingSize / sizeof(char16_t)]) {
    ConsoleRing.Allocate(consoleRingSize);
}

clCommandEngine::~clCommandEngine() {
    // The window disconnects before it goes; this only makes sure that no
    // thread outlives the engine.
    Disconnect();
}

int clCommandEngine::Connect() {
    clCamPort* port = CurrentPortSource ? CurrentPortSource() : nullptr;
    if (!port || Connected) return 1;
    auto c = std::make_shared<clEngineConnection>();
    if (!c->Valid()) return 1;
    c->Port = port;
    ShowResult = false;
    TextLoadActive = false;
    PostCompletion = false;
    RecvRing.Allocate(RecvRingSize);  // ready before the port can deliver
    Conn = c;
    port->SetRecvCallback(&clCommandEngine::RecvCallback, this);
    port->Init();
    const int code = port->Connect();
    if (code != 0) {
        ShowMessageBox(ConnectFailureText(code), kTextFailedInConnection);
        if (port->IsConnected()) {
            Disconnect();
        } else {
            Conn.reset();
            RecvRing.Free();
        }
        port->Term();
        return code;
    }
    // A post that a former connection gave up on left nothing queued.
    {
        std::lock_guard guard(ResponseLock);
        ResponseLines.clear();
        ResponsePending = false;
    }
    {
        std::lock_guard guard(ConsoleLock);
        ConsolePending = false;
    }
    {
        std::lock_guard guard(SendLock);
        RequestPending = false;
        CommState = kStateIdle;
    }
    Connected = true;
    if (!CommThread.Start([this, c] { CommThreadProc(c); }) ||
        !ElapsedThread.Start([this, c] { ElapsedTimeThreadProc(c); })) {
        Disconnect();
        return 1;
    }
    return 0;
}

bool clCommandEngine::JoinCommThread(clEngineConnection& c) {
    // A thread blocked inside the port's send does not see the quit: after a
    // short wait, stop the port so that its send returns, then join.
    constexpr uint64_t kFirstWaitMs = 1000;
    const bool portStopped = !CommThread.WaitFinished(kFirstWaitMs);
    if (portStopped) c.Port->Disconnect();
    JoinOrLog(CommThread, "CommThreadProc");
    return portStopped;
}

void clCommandEngine::JoinOrLog(platform::WorkerThread& thread, const char* name, bool wait) {
    if (!thread.Started()) return;
    // A thread still running is left detached with its own share of the
    // connection.
    if (!thread.Join(wait ? 100 : 0, 50) && Log) Log->Write(std::string("Thread did not end: ") + name);
}

void clCommandEngine::Disconnect() {
    ShowWaitMessage(true, kTextPleaseWait, kTextDisconnecting);
    const std::shared_ptr<clEngineConnection> c = Conn;
    bool portStopped = false;
    if (Connected && c) {
        c->QuitEvent.Set();
        portStopped = JoinCommThread(*c);
        JoinOrLog(ElapsedThread, "ElapsedTimeThreadProc");
    }
    StopTextLoad();
    clCamPort* port = c ? c->Port : nullptr;
    if (port) {
        // The port's receive thread ends here: no callback after this.
        if (!portStopped) port->Disconnect();
        port->Term();
    }
    Conn.reset();
    {
        std::lock_guard guard(SendLock);
        RequestPending = false;
        CommState = kStateDisconnected;
    }
    RecvRing.Free();
    Connected = false;
    ClearElapsed();
    ShowWaitMessage(false, kTextPleaseWait, kTextDisconnecting);
}

int clCommandEngine::HandOver(clEngineConnection& c, std::u16string_view text, HandOverKind kind,
                              const platform::PollableEvent* stop) {
    const bool reported = kind == HandOverKind::Reported;
    if (text.size() > kMaxCommandUnits) return 3;
    std::string bytes;
    platform::WideToMultiByteString(std::u16string(text).c_str(), bytes);
    {
        std::lock_guard guard(SendLock);
        if (c.QuitEvent.IsSet() || RequestPending || CommState != kStateIdle) return 1;
        if (reported && TextLoadActive) return 1;
        if (kind == HandOverKind::Replay && c.CommandDoneEvent.IsSet()) return 1;
        CommState = kStateSending;  // busy from the hand-over on
        RequestPending = true;
        SendBuffer = std::move(bytes);
        if (reported) {
            ShowResult = true;
            PostCompletion = true;
        }
    }
    // The echo precedes the send, so the console shows it before any reply.
    // The request is set as soon as the echo is in the ring, before its post:
    // the reply's bytes reach the console only after the post, under the
    // same lock.
    std::u16string echo(text);
    for (auto& u : echo)
        if (u < 0x20) u = u'\n';
    WriteConsole(echo, &c, stop, &c.SendRequestEvent);
    return 0;
}

int clCommandEngine::SendCommand(std::u16string_view text) {
    return Conn ? HandOver(*Conn, text, HandOverKind::Plain) : 1;
}

int clCommandEngine::SendReportedCommand(std::u16string_view text) {
    return Conn ? HandOver(*Conn, text, HandOverKind::Reported) : 1;
}

int clCommandEngine::SendConsoleCommand(std::u16string_view line) {
    if (IsBusy()) return 1;
    std::u16string text(line);
    text += u'\r';
    return SendReportedCommand(text);
}

int clCommandEngine::EchoToConsole(std::u16string_view text) {
    WriteConsole(text, nullptr);
    return 0;
}

void clCommandEngine::OnCancelReceive() {
    if (!Conn) return;
    Conn->CancelEvent.Set();
    CancelTextLoadRead();
}

void clCommandEngine::OnConsoleOutput() {
    char16_t* const units = ConsoleUnits.get();
    std::vector<ConsoleGap> gaps;
    uint64_t got = 0, lost = 0;
    {
        // One read takes all the ring holds, the gaps with the text they lie
        // in. What comes while it shows posts again, so the window paces it
        // as any other message: a read that went on until the ring stayed
        // empty would chase a flood, one append after another.
        std::lock_guard guard(ConsoleLock);
        ConsolePending = false;
        if (ConsoleRing.GetPending(1) == 0) return;
        ConsoleRing.Read(1, reinterpret_cast<unsigned char*>(units), ConsoleRing.GetSize(), &got, &lost);
        gaps.swap(ConsoleGaps);
        ConsoleGaps.clear();
    }
    const size_t n = static_cast<size_t>(got / sizeof(char16_t));
    ControlsToLineFeeds(units, n);
    ShowConsoleUnits(units, n, lost / sizeof(char16_t), gaps);
}

void clCommandEngine::ShowConsoleUnits(const char16_t* units, size_t n, uint64_t lost,
                                       const std::vector<ConsoleGap>& gaps) {
    const uint64_t first = ConsoleUnitsTaken + lost;  // where units[0] stands
    ConsoleUnitsTaken = first + n;
    const auto showLost = [&] {
        if (lost > 0) ShowConsoleText(ConsoleShownRow.LostMark(std::exchange(lost, 0)));
    };
    size_t shown = 0;
    for (const ConsoleGap& gap : gaps) {
        const size_t at = gap.At > first ? static_cast<size_t>(gap.At - first) : 0;
        if (at > shown) {
            showLost();
            ShowConsoleText(std::u16string_view(units + shown, at - shown));
            shown = at;
        }
        lost += gap.Units;
    }
    showLost();
    if (shown < n) ShowConsoleText(std::u16string_view(units + shown, n - shown));
}

void clCommandEngine::ShowConsoleText(std::u16string_view text) {
    AppendConsoleText(text);
    ConsoleShownRow.Follow(text);
}

void clCommandEngine::OnResponseLines() {
    bool refresh = false;
    for (;;) {
        std::u16string line;
        {
            std::lock_guard guard(ResponseLock);
            if (ResponseLines.empty()) {
                ResponsePending = false;
                break;
            }
            line = std::move(ResponseLines.front());
            ResponseLines.pop_front();
        }
        refresh = ParseResponseLine(line) || refresh;
    }
    if (refresh) UpdateControls();
}

void clCommandEngine::OnCommandDone() {
    // A message queued before a disconnect finds no connection: nothing to
    // reset. A replay consumes the event itself.
    if (Conn && !TextLoadActive) Conn->CommandDoneEvent.Reset();
    ShowWaitMessage(false, 0, 0);
    if (ShowResult) ShowResultMessage();
    ShowResult = false;
    UpdateControls();
    if (WindowExists()) FocusConsoleInput();
}

void clCommandEngine::ShowResultMessage() {
    switch (LastResult.load()) {
        case kResultTimeout: ShowMessageBox(kTextReceiveTimeout, 0); break;
        case kResultSendFailed: ShowMessageBox(kTextTransmitTimeout, 0); break;
        default: break;
    }
}

std::u16string DecodeReplyLine(std::u16string_view byteUnits) {
    std::string bytes(byteUnits.size(), '\0');
    for (size_t i = 0; i < byteUnits.size(); ++i) bytes[i] = static_cast<char>(byteUnits[i] & 0xFF);
    return platform::Utf8ToUtf16(platform::DecodeFileTextStart(bytes, kReplyTextUnits));
}

bool clCommandEngine::ParseResponseLine(std::u16string_view line) {
    if (line.size() < 2 || line[0] != u'>') return false;
    return ParseIdentity(DecodeReplyLine(line.substr(1)));
}

bool clCommandEngine::ParseIdentity(std::u16string_view text) {
    const struct {
        std::u16string_view key;
        std::u16string* target;
    } keys[] = {{u"Type=", &TypeText}, {u"Ver.=", &VersionText}, {u"Serial=", &SerialText}};
    for (const auto& k : keys) {
        const size_t at = text.find(k.key);
        if (at != std::u16string_view::npos) {
            *k.target = std::u16string(text.substr(at + k.key.size()));
            return true;
        }
    }
    return OnCameraReplyLine(text);
}

std::string clCommandEngine::GetElapsedText() const {
    std::lock_guard guard(ElapsedLock);
    return ElapsedText;
}

void clCommandEngine::ClearElapsed() {
    std::lock_guard guard(ElapsedLock);
    ElapsedText.clear();
    ElapsedRunning = false;
    ElapsedThreadSleeps = false;
}
