#include "TestEnvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Test main of the floors below the widgets: a headless QGuiApplication (the
// text documents lay out with fonts) without the application object, so that
// a test program links only the floors it tests.
int main(int argc, char** argv) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kestrun-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    isolateTestEnvironment(home);
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
