/*
 * Tests the wrapper that loads the signal library from a path and calls its functions by name. A
 * test library logs each call as text and can be reset, and a partial test library lacks some
 * functions. The cases cover calls reaching their functions, missing functions and files, damaged
 * files checked before loading, failures told once, and first calls made from two threads at once.
 */
#include "TestLibrary.h"
#include "decoding/CallFailures.h"
#include "decoding/SignalLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include <elf.h>

namespace {

class SignalLibraryTest : public ::testing::Test {
protected:
    // Clears the test library's call log before each test, so that only that test's calls are
    // seen.
    void SetUp() override { testlib_Reset(); }
    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
};

// A reset comes before each call, so the log must hold exactly that call's entry. The log shows
// numbers in shortest form (2030.0 as 2030) and leaves out buffer pointers, showing only lengths
// and decoder numbers.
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

// A file that does not exist and a library that lacks the function both give kFunctionNotFound.
// The failure text then starts with the function's name and gives the library path as the reason.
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
        // ASSERT ends the test at once if the function was found, because the text checks below
        // need the not-found result.
        ASSERT_EQ(result, SignalLibrary::kFunctionNotFound) << c.function << " was found";
        const QString text = library.failureText(QString::fromLatin1(c.function), result);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Function not found: ") + QString::fromLatin1(c.function) +
                                    QStringLiteral(" (")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
    }
}

// A library file that is missing or damaged is checked before the loader
// maps it (a file cut short would kill the program): no call reaches it, and
// the problem names the file as looked for (not "bin/.."), what is wrong
// with it, and that reinstalling mends it.
TEST(SignalLibraryMissing, ADamagedLibraryFileIsNotLoadedAndIsNamed) {
    QFile real(QStringLiteral(KESTRUN_TESTLIB_PATH));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray intact = real.readAll();
    // A file of more than 8192 bytes makes the copy cut at 4096 bytes end well short of the real
    // end.
    ASSERT_GT(intact.size(), 8192);
    const auto patched = [&intact](int offset, char value) {
        QByteArray bytes = intact;
        bytes[offset] = value;
        return bytes;
    };
    // e_machine (offset 18, little-endian) of a processor other than this one.
    QByteArray otherMachine = intact;
    // Picks whichever of the two machine values the file does not already hold, so the copy is for
    // another processor on either build. Byte 19 is the high byte and is cleared, because both
    // values fit in one byte.
    otherMachine[18] = char(otherMachine[18] == char(EM_AARCH64) ? EM_X86_64 : EM_AARCH64);
    otherMachine[19] = 0;

    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Frameworks")));
    const QString file = folder.path() + QStringLiteral("/Frameworks/libvuzozedeverizi.so");
    const struct {
        const char* name;
        std::optional<QByteArray> content;  // none: no file
        const char* what;                   // empty: the library loads
    } cases[] = {
        {"missing", std::nullopt, "is missing"},
        {"empty", QByteArray(), "is damaged: the file is empty"},
        {"text", QByteArray("text\n"), "is damaged: the file is not a library"},
        {"cut short", intact.left(4096), "is damaged: the file is cut short"},
        {"cut short at the end", intact.left(intact.size() - 1), "is damaged: the file is cut short"},
        {"other processor", otherMachine, "is made for another kind of computer"},
        {"other word size", patched(EI_CLASS, char(ELFCLASS32)), "is made for another kind of computer"},
        {"intact", intact, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no file. The missing case writes nothing, while an empty byte
        // array still writes a file of length zero.
        QFile::remove(file);
        if (c.content) {
            QFile copy(file);
            ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
            ASSERT_EQ(copy.write(*c.content), c.content->size());
        }
        SignalLibrary library{folder.path() + QStringLiteral("/bin/../Frameworks/libvuzozedeverizi.so")};
        // QuitSitorBStuff serves as the probe: the intact copy returns 0 with no problem, and each
        // damaged one gives kFunctionNotFound.
        const std::int64_t result = library.QuitSitorBStuff();
        if (*c.what == 0) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(library.fileProblem(), QString());
            continue;
        }
        EXPECT_EQ(result, SignalLibrary::kFunctionNotFound);
        EXPECT_EQ(library.fileProblem(), QStringLiteral("Kestrun's signal library ") + file + QLatin1Char(' ') +
                                             QString::fromLatin1(c.what) +
                                             QStringLiteral(". Reinstalling Kestrun mends this; until then "
                                                            "nothing can be decoded."));
    }
}

// A library that cannot be used is told once, by its fileProblem, and not
// once for every call that cannot be made.
TEST(SignalLibraryMissing, TheCallsOfALibraryThatCannotBeUsedAreNotToldOneByOne) {
    SignalLibrary missing{QStringLiteral("/nonexistent/libvuzozedeverizi.so")};
    CallFailures failures;
    // note returns an empty string for the missing file. The partial library has no file problem,
    // so its absent function is noted with the full not-found text.
    EXPECT_EQ(failures.note(QStringLiteral("SetInputGain"), missing.SetInputGain(0, 1.0), missing), QString());
    SignalLibrary partial{QStringLiteral(KESTRUN_PARTIAL_TESTLIB_PATH)};
    EXPECT_EQ(partial.fileProblem(), QString());
    EXPECT_TRUE(failures.note(QStringLiteral("QuitSitorBStuff"), partial.QuitSitorBStuff(), partial)
                    .startsWith(QStringLiteral("Function not found: QuitSitorBStuff (")));
}

// A library that lacks one function still serves the others, so get_syslog_text returns 0. A
// negative result other than kFunctionNotFound is told as a refusal that gives the number.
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
    // Twenty rounds, each with a fresh library, so that the first lookup is made by whichever
    // thread calls first. The other thread spins until go is set, so the two first calls come as
    // close together as possible.
    for (int round = 0; round < 20; ++round) {
        testlib_Reset();
        SignalLibrary fresh{QStringLiteral(KESTRUN_TESTLIB_PATH)};
        std::atomic<bool> go{false};
        // Starts as kFunctionNotFound, so a call that never ran fails the check below.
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
        // The two threads may log in either order, so the log is sorted before it is compared.
        std::sort(calls.begin(), calls.end());
        EXPECT_EQ(calls, (std::vector<std::string>{"AbortSitorBRecordingDecode(1)", "StopSitorBSoundInput(2)"}));
    }
}

}  // namespace
