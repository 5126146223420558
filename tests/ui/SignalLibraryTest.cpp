#include "TestLibrary.h"
#include "app/App.h"
#include "decoding/SignalLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class SignalLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { testlib_Reset(); }
    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
};

TEST_F(SignalLibraryTest, EachCallReachesTheFunctionOfItsNameWithItsArguments) {
    std::uint8_t buffer[32] = {};
    char text[16] = {};
    const struct {
        std::function<void()> call;
        const char* logged;
    } cases[] = {
        {[&] { library.SetInputGain(3, 0.25); }, "SetInputGain(3, 0.25)"},
        {[&] { library.StartSitorBSoundInput(2, 1, 1); }, "StartSitorBSoundInput(2, 1, 1)"},
        {[&] { library.SetSitorBCenterFrequency(1, 0, 30, 8, 2030.0); }, "SetSitorBCenterFrequency(1, 0, 30, 8, 2030)"},
        {[&] { library.SetSitorBAGCOffset(7, -12.5); }, "SetSitorBAGCOffset(7, -12.5)"},
        {[&] { library.ReadAcarsDecodeText(text, 16, 5); }, "ReadAcarsDecodeText(16, 5)"},
        {[&] { library.GetSitorBStatus(4, buffer, buffer, buffer); }, "GetSitorBStatus(4)"},
        {[&] { library.QuitSitorBStuff(); }, "QuitSitorBStuff()"},
    };
    for (const auto& c : cases) {
        testlib_Reset();
        c.call();
        EXPECT_EQ(testlibCalls(), std::vector<std::string>{c.logged});
    }
}

TEST(SignalLibraryMissing, AMissingLibraryOrFunctionNamesTheFunction) {
    const struct {
        const char* path;
        std::function<void(SignalLibrary&)> call;
        const char* function;
    } cases[] = {
        {"/nonexistent/libvuzozedeverizi.so", [](SignalLibrary& l) { l.BuildSoundDeviceList(); },
         "BuildSoundDeviceList"},
        {KESTRUN_PARTIAL_TESTLIB_PATH, [](SignalLibrary& l) { l.QuitSitorBStuff(); }, "QuitSitorBStuff"},
    };
    for (const auto& c : cases) {
        SignalLibrary library{QString::fromUtf8(c.path)};
        try {
            c.call(library);
            ADD_FAILURE() << c.function << " was found";
        } catch (const FunctionNotFound& error) {
            EXPECT_EQ(error.functionName(), QString::fromLatin1(c.function));
            EXPECT_NE(std::string(error.what()).find(std::string("Function not found: ") + c.function),
                      std::string::npos)
                << error.what();
        }
    }
}

// The message names the file the application looked for, not the last
// name the loader tried instead ("haswell/liblibvuzozedeverizi.so").
TEST(SignalLibraryMissing, AMissingLibraryFileIsNamedAsLookedFor) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Frameworks")));
    const QString file = folder.path() + QStringLiteral("/Frameworks/libvuzozedeverizi.so");
    const struct {
        const char* name;
        const char* content;  // nullptr: no file
        QString reason;
    } cases[] = {
        {"no file", nullptr, file + QStringLiteral(": cannot open shared object file: No such file or directory")},
        {"not a library", "text", file + QStringLiteral(": file too short")},
    };
    for (const auto& c : cases) {
        if (c.content) {
            QFile text(file);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write(c.content);
        }
        SignalLibrary library{folder.path() + QStringLiteral("/bin/../Frameworks/libvuzozedeverizi.so")};
        try {
            library.BuildSoundDeviceList();
            ADD_FAILURE() << c.name << ": the library was loaded";
        } catch (const FunctionNotFound& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.reason.toStdString() + ")"), std::string::npos) << c.name << ": " << message;
            EXPECT_EQ(message.find("liblib"), std::string::npos) << c.name << ": " << message;
            EXPECT_EQ(message.find("/bin/.."), std::string::npos) << c.name << ": " << message;
        }
    }
}

TEST(SignalLibraryMissing, TheFunctionsThatExistStillWork) {
    SignalLibrary library{QStringLiteral(KESTRUN_PARTIAL_TESTLIB_PATH)};
    EXPECT_THROW(library.QuitSitorBStuff(), FunctionNotFound);
    char text[8] = {'x'};
    EXPECT_EQ(library.get_syslog_text(text), 0);
}

TEST(UnhandledErrors, AnErrorInAnEventIsShownOnceAndTheProgramGoesOn) {
    App& app = App::instance();
    QStringList shown;
    app.unhandledErrorPresenter = [&shown](const QString& message) { shown << message; };
    SignalLibrary missing{QStringLiteral("/nonexistent/libvuzozedeverizi.so")};

    int ticks = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        missing.GetAcarsInputVolume(0);
    });
    timer.start();
    while (ticks < 3)
        QCoreApplication::processEvents();
    timer.stop();
    app.unhandledErrorPresenter = nullptr;

    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Function not found: GetAcarsInputVolume"))) << shown[0].toStdString();
}

}  // namespace
