#pragma once
// Runs a test the way an operator runs the program: as an ordinary user.
// Root passes permission checks and exclusive-open locks that stop a user,
// so under root the current test is run again in a child process under
// setpriv as nobody, and its outcome becomes this test's outcome.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace testsupport {

enum class AsUser { RunHere, RanInChild, NoSetpriv };

inline AsUser RerunAsUser() {
    if (::geteuid() != 0) return AsUser::RunHere;
    if (::access("/usr/bin/setpriv", X_OK) != 0) return AsUser::NoSetpriv;
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return AsUser::NoSetpriv;
    exe[n] = 0;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/usr/bin/setpriv", "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", exe,
                filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    EXPECT_GT(child, 0);
    if (child > 0) ::waitpid(child, &status, 0);
    EXPECT_TRUE(child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test failed as user nobody (output above)";
    return AsUser::RanInChild;
}

}  // namespace testsupport

// First statement of a test that must run as an ordinary user.
#define LUMORA_RUN_AS_USER()                                                     \
    switch (::testsupport::RerunAsUser()) {                                      \
        case ::testsupport::AsUser::NoSetpriv: GTEST_SKIP() << "setpriv missing"; \
        case ::testsupport::AsUser::RanInChild: return;                          \
        case ::testsupport::AsUser::RunHere: break;                              \
    }
