#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Gives the test process a home and data folders of its own in `home`, so
// that tests never touch the user's settings or logs, and parallel test
// processes never share (and remove) each other's files; no test reaches the
// machine's sound server, nor goes through the machine's HTTP proxy.
void isolateTestEnvironment(const QTemporaryDir& home);

// The main of a test program: every test, in an isolated environment, under
// an application object of the given type.
template <typename Application>
int runIsolatedTests(int argc, char** argv) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kestrun-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    isolateTestEnvironment(home);
    ::testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
