// Test main for widget tests: the QApplication exists only when tests run,
// never while CTest lists them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

class QuitWhenActive : public QAccessible::ActivationObserver {
public:
    explicit QuitWhenActive(QEventLoop& loop) : loop_(loop) {}
    void accessibilityActiveChanged(bool active) override {
        if (active) loop_.quit();
    }

private:
    QEventLoop& loop_;
};

// A desktop session that asks for accessibility (scripts/with_desktop_session.sh)
// has Qt join its accessibility bus only once the event loop has run, while
// the tests that need the bus ask QAccessible::isActive() first thing.
void AwaitAccessibility() {
    QEventLoop loop;
    QuitWhenActive observer(loop);
    QAccessible::installActivationObserver(&observer);
    if (!QAccessible::isActive()) {
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QAccessible::removeActivationObserver(&observer);
    if (!QAccessible::isActive()) std::fprintf(stderr, "the accessibility bus was not joined; tests of it skip\n");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (!::testing::GTEST_FLAG(list_tests)) {
        app = std::make_unique<QApplication>(argc, argv);
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) AwaitAccessibility();
    }
    return RUN_ALL_TESTS();
}
