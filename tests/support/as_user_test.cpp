// The ordinary-user helper itself: what the part run as nobody reports is
// what the test reports, and a part that hangs ends within the limit.
#include "tests/support/as_user.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

void PassesAsNobody() {
    LUMORA_RUN_AS_USER();
    EXPECT_NE(::geteuid(), 0u) << "still root";
}

void FailsAsNobody() {
    LUMORA_RUN_AS_USER();
    EXPECT_EQ(::geteuid(), 0u) << "the check that fails as nobody";
}

void StopsAsNobody() {
    LUMORA_RUN_AS_USER();
    // The failed assertion returns from the body, yet the UserRun object's destructor still sends
    // it. Were the next line reached, the parent would report two failures instead of the one
    // expected.
    ASSERT_EQ(1, 2) << "the check that stops the body";
    ADD_FAILURE() << "ran on after a fatal failure";
}

void SkipsAsNobody() {
    LUMORA_RUN_AS_USER();
    GTEST_SKIP() << "nothing to test as nobody";
}

// The record's message is then empty, so the parent must know the skip by its kind, not by its
// text.
void SkipsWithoutAWordAsNobody() {
    LUMORA_RUN_AS_USER();
    GTEST_SKIP();
}

void FailsOnAnotherThreadAsNobody() {
    LUMORA_RUN_AS_USER();
    // This failure misses the catcher of the body's own thread and lands in the one for all
    // threads. The join makes sure it is there before the body's end sends the results.
    std::thread([] { ADD_FAILURE() << "the check that fails on another thread"; }).join();
}

void HangsAsNobody() {
    LUMORA_RUN_AS_USER();
    // pause() returns after a handled signal, hence the loop; only the parent's SIGKILL ends this
    // child.
    for (;;) ::pause();
}

void DiesAsNobody() {
    // Leaves without running destructors, so no closing "E" record is sent. That and the exit
    // status 3 together give one failure in the parent.
    LUMORA_RUN_AS_USER();
    ::_exit(3);
}

class AsUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "the body runs in a child of its own only under root";
        if (!testsupport::Nobody().found) GTEST_SKIP() << "no user nobody";
        // HangsAsNobody takes this limit in full, and its expected message names it as "2 s":
        // change both together.
        testsupport::UserRunLimit() = 2s;
    }
    void TearDown() override { testsupport::UserRunLimit() = kept_; }

    // What the body reports to the test that runs it, kept from this test.
    static std::vector<::testing::TestPartResult> ReportOf(void (*body)()) {
        ::testing::TestPartResultArray caught;
        {
            // The parent reports the child's results on this same thread, so catching the current
            // thread is enough. The inner scope puts the former reporter back before the test
            // makes its own checks.
            const ::testing::ScopedFakeTestPartResultReporter catcher(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &caught);
            // Only the parent comes back from here; the child ends inside the body, at the latest
            // in UserRun's destructor.
            body();
        }
        std::vector<::testing::TestPartResult> parts;
        for (int i = 0; i < caught.size(); ++i) parts.push_back(caught.GetTestPartResult(i));
        return parts;
    }

private:
    // Read when the fixture is built, before SetUp() shortens the limit, so TearDown() restores
    // the right value even after a skip in SetUp().
    std::chrono::milliseconds kept_ = testsupport::UserRunLimit();
};

TEST_F(AsUserTest, TheTestReportsWhatThePartRunAsNobodyDid) {
    using Type = ::testing::TestPartResult::Type;
    // A fatal failure in the child is expected as a non-fatal one, since the parent reports it
    // anew with ADD_FAILURE_AT.
    const struct {
        const char* name;
        void (*body)();
        size_t parts;
        Type type;
        std::vector<std::string> says;
    } cases[] = {
        {"passes", &PassesAsNobody, 0, Type::kSuccess, {}},
        {"fails", &FailsAsNobody, 1, Type::kNonFatalFailure, {"as user nobody: ", "the check that fails as nobody"}},
        {"stops", &StopsAsNobody, 1, Type::kNonFatalFailure, {"as user nobody: ", "the check that stops the body"}},
        {"skips", &SkipsAsNobody, 1, Type::kSkip, {"as user nobody: nothing to test as nobody"}},
        {"skips without a word", &SkipsWithoutAWordAsNobody, 1, Type::kSkip, {"as user nobody"}},
        {"fails on another thread", &FailsOnAnotherThreadAsNobody, 1, Type::kNonFatalFailure,
         {"as user nobody: ", "the check that fails on another thread"}},
        {"hangs", &HangsAsNobody, 1, Type::kNonFatalFailure,
         {"the part run as an ordinary user did not end within 2 s"}},
        {"dies", &DiesAsNobody, 1, Type::kNonFatalFailure, {"did not end normally as user nobody"}},
    };
    for (const auto& c : cases) {
        // Run outside the trace, which the part run as nobody would carry
        // into each message it sends.
        const std::vector<::testing::TestPartResult> parts = ReportOf(c.body);
        SCOPED_TRACE(c.name);
        ASSERT_EQ(parts.size(), c.parts);
        if (!parts.empty()) {
            const ::testing::TestPartResult& part = parts.front();
            EXPECT_EQ(part.type(), c.type);
            for (const std::string& text : c.says)
                EXPECT_NE(std::string(part.message()).find(text), std::string::npos) << part.message();
        }
        // The child is gone, not left behind as a zombie or still running.
        errno = 0;
        // With WNOHANG, 0 would mean a child still running and a process id a zombie; -1 with
        // ECHILD means no child is left.
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
}

}  // namespace
