#include "app/QuitOnSignal.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

TEST(QuitOnSignal, TerminationSignalsReachTheEventLoop) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        int calls = 0;
        {
            QuitOnSignal quitter([&] { ++calls; });
            std::raise(signal);
            EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000)) << signal;
        }
        // Once the object is gone the signal's previous handling is back.
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        EXPECT_EQ(current.sa_handler, SIG_DFL) << signal;
    }
}

// Signals that come faster than the event loop reads them fill the wake-up
// socket, so the handler's write fails; the interrupted code keeps its errno.
TEST(QuitOnSignal, HandlerLeavesErrnoAsItFoundIt) {
    int calls = 0;
    QuitOnSignal quitter([&] { ++calls; });
    for (int i = 0; i < 100000; ++i) {
        errno = EDOM;
        std::raise(SIGTERM);
        ASSERT_EQ(errno, EDOM) << "after signal " << i + 1;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls >= 1; }, 5000));
}
