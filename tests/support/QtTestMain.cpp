#include "TestEnvironment.h"
#include "app/App.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kestrun-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    isolateTestEnvironment(home);
    ::testing::InitGoogleTest(&argc, argv);
    App app(argc, argv);
    return RUN_ALL_TESTS();
}
