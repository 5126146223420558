#include "app/QuitOnSignal.h"

#include <QTest>

#include <gtest/gtest.h>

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
