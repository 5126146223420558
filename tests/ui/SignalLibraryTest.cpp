#include "TestLibrary.h"
#include "decoding/SignalLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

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
        std::function<std::int64_t(SignalLibrary&)> call;
        const char* function;
        const char* reason;  // what the text gives as the reason
    } cases[] = {
        {"/nonexistent/libvuzozedeverizi.so", [](SignalLibrary& l) { return l.BuildSoundDeviceList(); },
         "BuildSoundDeviceList", "/nonexistent/libvuzozedeverizi.so"},
        {KESTRUN_PARTIAL_TESTLIB_PATH, [](SignalLibrary& l) { return l.QuitSitorBStuff(); }, "QuitSitorBStuff",
         KESTRUN_PARTIAL_TESTLIB_PATH},
    };
    for (const auto& c : cases) {
        SignalLibrary library{QString::fromUtf8(c.path)};
        const std::int64_t result = c.call(library);
        ASSERT_EQ(result, SignalLibrary::kFunctionNotFound) << c.function << " was found";
        const QString text = library.failureText(QString::fromLatin1(c.function), result);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Function not found: ") + QString::fromLatin1(c.function) +
                                    QStringLiteral(" (")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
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
        const std::int64_t result = library.BuildSoundDeviceList();
        ASSERT_EQ(result, SignalLibrary::kFunctionNotFound) << c.name << ": the library was loaded";
        const std::string message = library.failureText(QStringLiteral("BuildSoundDeviceList"), result).toStdString();
        EXPECT_NE(message.find(c.reason.toStdString() + ")"), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(message.find("liblib"), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(message.find("/bin/.."), std::string::npos) << c.name << ": " << message;
    }
}

TEST(SignalLibraryMissing, TheFunctionsThatExistStillWork) {
    SignalLibrary library{QStringLiteral(KESTRUN_PARTIAL_TESTLIB_PATH)};
    EXPECT_EQ(library.QuitSitorBStuff(), SignalLibrary::kFunctionNotFound);
    char text[8] = {'x'};
    EXPECT_EQ(library.get_syslog_text(text), 0);
    EXPECT_EQ(library.failureText(QStringLiteral("get_syslog_text"), -2),
              QStringLiteral("The signal library refused get_syslog_text (result -2)"));
}

// The window's thread and the recording loader's thread may both make the
// first call: the library is looked up once, and each call reaches its function.
TEST_F(SignalLibraryTest, CallsFromTwoThreadsAtOnceEachReachTheirFunction) {
    for (int round = 0; round < 20; ++round) {
        testlib_Reset();
        SignalLibrary fresh{QStringLiteral(KESTRUN_TESTLIB_PATH)};
        std::atomic<bool> go{false};
        std::int64_t fromThread = SignalLibrary::kFunctionNotFound;
        std::thread other([&] {
            while (!go.load())
                std::this_thread::yield();
            fromThread = fresh.AbortSitorBRecordingDecode(1);
        });
        go = true;
        const std::int64_t fromHere = fresh.StopSitorBSoundInput(2);
        other.join();
        EXPECT_EQ(fromThread, 0);
        EXPECT_EQ(fromHere, 0);
        std::vector<std::string> calls = testlibCalls();
        std::sort(calls.begin(), calls.end());
        EXPECT_EQ(calls, (std::vector<std::string>{"AbortSitorBRecordingDecode(1)", "StopSitorBSoundInput(2)"}));
    }
}

}  // namespace
