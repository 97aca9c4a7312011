#pragma once
// Runs a test the way an operator runs the program: as an ordinary user.
// Root passes permission checks and exclusive-open locks that stop a user,
// so under root the rest of the test runs in a forked child that has made
// itself nobody, and the child's failures and skip become this test's. The
// child loads nothing again, so the checkout may lie in a folder that nobody
// can't enter; the files the test touches must lie where nobody may work
// (UserFolder, GiveToUser), made ready before LUMORA_RUN_AS_USER().
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct UserIds {
    bool found = false;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The ordinary user: nobody, in the group nogroup where the system has it.
inline UserIds Nobody() {
    UserIds ids;
    if (const passwd* user = ::getpwnam("nobody")) {
        ids = {true, user->pw_uid, user->pw_gid};
        if (const group* nogroup = ::getgrnam("nogroup")) ids.gid = nogroup->gr_gid;
    }
    return ids;
}

// Hands a file, folder or device to the ordinary user when the test runs as root.
inline void GiveToUser(const std::string& path) {
    if (::geteuid() != 0) return;
    const UserIds ids = Nobody();
    if (ids.found && ::chown(path.c_str(), ids.uid, ids.gid) != 0)
        ADD_FAILURE() << "can't hand " << path << " to nobody: " << std::strerror(errno);
}

// A new empty folder for a test's files that the ordinary user may work in.
// Under root it lies in /tmp, since the usual temporary folder may be private
// to root, and belongs to nobody.
inline std::filesystem::path UserFolder(const std::string& prefix) {
    const std::filesystem::path base =
        ::geteuid() == 0 ? std::filesystem::path("/tmp") : std::filesystem::temp_directory_path();
    std::string path = (base / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(path.data())) {
        ADD_FAILURE() << "can't make a folder " << path << ": " << std::strerror(errno);
        return {};
    }
    GiveToUser(path);
    return path;
}

enum class AsUser { RunHere, RanInChild, NoUser, ThreadsUnderSanitizer };

// The sanitizers' runtimes are not ready for a fork while other threads run:
// the child may find their allocator locked by a thread that it lacks, and
// ThreadSanitizer takes the child's first thread for one of the parent's.
inline bool ForkUnsafeUnderSanitizer() {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    const auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                       std::filesystem::directory_iterator());
    return threads > 1;
#else
    return false;
#endif
}

// How long the part run as the ordinary user may take before its child is
// ended: a child that hangs (a deadlock, a lock that the fork left held) fails
// the test instead of holding it to the suite's time-out. The helper's own
// tests shorten it.
inline std::chrono::milliseconds& UserRunLimit() {
    static std::chrono::milliseconds limit{60000};
    return limit;
}

// Under root: forks; the child becomes nobody and runs the rest of the test
// body, and at the body's end (this object's end) sends what the body
// reported (failures, a skip) to the parent through a pipe and ends at once,
// leaving the tear-down to the parent. The parent waits, within
// UserRunLimit(), and reports them as its own.
class UserRun {
public:
    UserRun() {
        if (::geteuid() != 0) return;
        const UserIds ids = Nobody();
        if (!ids.found) {
            where_ = AsUser::NoUser;
            return;
        }
        if (ForkUnsafeUnderSanitizer()) {
            where_ = AsUser::ThreadsUnderSanitizer;
            return;
        }
        where_ = AsUser::RanInChild;
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return;
        }
        std::fflush(nullptr);  // else the child would print the parent's pending output again
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            report_ = fds[1];
            where_ = AsUser::RunHere;
            // The body's results go to the parent, which reports them; the
            // child's own test result and printer never see them. The body's
            // own thread reports to a catcher of its own, which may be one
            // that the test had set up before the fork; the child's other
            // threads report to the global one.
            catchers_[0] = std::make_unique<::testing::ScopedFakeTestPartResultReporter>(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &parts_[0]);
            catchers_[1] = std::make_unique<::testing::ScopedFakeTestPartResultReporter>(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &parts_[1]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(ids.gid) != 0 || ::setuid(ids.uid) != 0 ||
                ::setuid(0) == 0) {
                Send("F", __FILE__, __LINE__, "can't become user nobody");
                End();
            }
            return;
        }
        ::close(fds[1]);
        if (child < 0) {
            ::close(fds[0]);
            ADD_FAILURE() << "fork: " << std::strerror(errno);
            return;
        }
        std::string report;
        const bool ended = Await(child, fds[0], report);
        ::close(fds[0]);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (ended) Collect(report, status);
    }
    ~UserRun() {
        if (report_ < 0) return;
        for (const ::testing::TestPartResultArray& parts : parts_) {
            for (int i = 0; i < parts.size(); ++i) {
                const ::testing::TestPartResult& part = parts.GetTestPartResult(i);
                if (part.failed() || part.skipped())
                    Send(part.skipped() ? "S" : "F", part.file_name(), part.line_number(), part.message());
            }
        }
        if (std::uncaught_exceptions() > 0)
            Send("F", __FILE__, __LINE__, "the test body ended by an exception");
        End();
    }
    UserRun(const UserRun&) = delete;
    UserRun& operator=(const UserRun&) = delete;

    AsUser Where() const { return where_; }

private:
    // Reads the child's report until the child has ended, or ends it by
    // SIGKILL when UserRunLimit() runs out first: then false, with the
    // failure reported.
    static bool Await(pid_t child, int from, std::string& report) {
        const int ended = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
        if (ended < 0) {
            ADD_FAILURE() << "pidfd_open: " << std::strerror(errno);
            ::kill(child, SIGKILL);
            return false;
        }
        ::fcntl(from, F_SETFL, O_NONBLOCK);
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + UserRunLimit();
        pollfd fds[2] = {{from, POLLIN, 0}, {ended, POLLIN, 0}};
        bool exited = false;
        while (!exited) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) break;
            const int n = ::poll(fds, 2, static_cast<int>(left.count()));
            if (n < 0 && errno != EINTR) break;
            if (n <= 0) continue;
            if (fds[0].revents != 0 && !ReadAvailable(from, report)) fds[0].fd = -1;  // all writers gone
            exited = fds[1].revents != 0;
        }
        ::close(ended);
        if (!exited) {
            ::kill(child, SIGKILL);
            ADD_FAILURE() << "the part run as an ordinary user did not end within "
                          << std::chrono::duration<double>(UserRunLimit()).count() << " s";
            return false;
        }
        ReadAvailable(from, report);  // what the child wrote just before it ended
        return true;
    }
    // Appends what the pipe holds now; false at its end.
    static bool ReadAvailable(int from, std::string& report) {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(from, buffer, sizeof buffer);
            if (n > 0) {
                report.append(buffer, static_cast<size_t>(n));
            } else if (n == 0) {
                return false;
            } else if (errno != EINTR) {
                return true;  // EAGAIN: nothing more for now
            }
        }
    }
    // A record of the pipe: kind, file, line, message, each ended by a zero.
    void Send(const char* kind, const char* file, int line, const char* message) const {
        std::string record = kind;
        record += '\0';
        record += file ? file : "";
        record += '\0';
        record += std::to_string(line);
        record += '\0';
        record += message;
        record += '\0';
        for (size_t done = 0; done < record.size();) {
            const ssize_t n = ::write(report_, record.data() + done, record.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
    }
    [[noreturn]] void End() const {
        Send("E", "", 0, "");
        std::fflush(nullptr);
        ::_exit(0);
    }
    static void Collect(const std::string& report, int status) {
        std::vector<std::string> fields;
        for (size_t at = 0; at < report.size();) {
            const size_t end = report.find('\0', at);
            if (end == std::string::npos) break;
            fields.push_back(report.substr(at, end - at));
            at = end + 1;
        }
        bool ended = false;
        bool skipped = false;  // a skip need not say why
        std::string skip;
        for (size_t i = 0; i + 4 <= fields.size(); i += 4) {
            if (fields[i] == "E") ended = true;
            if (fields[i] == "S") {
                skipped = true;
                skip = fields[i + 3];
            }
            if (fields[i] == "F")
                ADD_FAILURE_AT(fields[i + 1].c_str(), std::atoi(fields[i + 2].c_str()))
                    << "as user nobody: " << fields[i + 3];
        }
        if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ADD_FAILURE() << "the test did not end normally as user nobody (wait status " << status
                          << ")";
        if (ended && skipped) GTEST_SKIP() << "as user nobody" << (skip.empty() ? "" : ": " + skip);
    }

    AsUser where_ = AsUser::RunHere;
    int report_ = -1;  // the child's end of the pipe
    // The child's body's results: of its own thread, of the others.
    ::testing::TestPartResultArray parts_[2];
    std::unique_ptr<::testing::ScopedFakeTestPartResultReporter> catchers_[2];
};

}  // namespace testsupport

// First statement of a test that must run as an ordinary user.
#define LUMORA_RUN_AS_USER()                                                           \
    const ::testsupport::UserRun lumora_user_run_;                                     \
    if (lumora_user_run_.Where() == ::testsupport::AsUser::NoUser)                     \
        GTEST_SKIP() << "no user nobody";                                              \
    if (lumora_user_run_.Where() == ::testsupport::AsUser::ThreadsUnderSanitizer)      \
        GTEST_SKIP() << "a sanitizer can't follow the fork of a process with threads"; \
    if (lumora_user_run_.Where() == ::testsupport::AsUser::RanInChild) return;         \
    static_cast<void>(0)
