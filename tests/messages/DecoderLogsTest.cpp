#include "TestOutput.h"

#include "messages/DecoderLogs.h"
#include "messages/TextColorStateMachine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>

namespace {

using messages::DecoderLogFileName;

const QDateTime kStart(QDate(2024, 3, 5), QTime(7, 8, 9), QTimeZone::utc());

struct NameCase {
    const char* name;
    QDateTime time;
    const char* label;
    int copy;
    const char* fileName;
};

class DecoderLogFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DecoderLogFileNameTest, NamesTheFileAfterUtcTimeAndLabel) {
    const NameCase& c = GetParam();
    EXPECT_EQ(DecoderLogFileName(c.time, QString::fromUtf8(c.label), c.copy), QString::fromUtf8(c.fileName));
}

INSTANTIATE_TEST_SUITE_P(
    Names, DecoderLogFileNameTest,
    ::testing::Values(
        NameCase{"WithLabel", kStart, "518 kHz", 1, "Log_2024-03-05_070809_518 kHz.txt"},
        NameCase{"WithoutLabel", kStart, "", 1, "Log_2024-03-05_070809.txt"},
        NameCase{"LocalTimeTwoHoursAhead", QDateTime(QDate(2024, 3, 5), QTime(1, 30), QTimeZone(7200)), "", 1,
                 "Log_2024-03-04_233000.txt"},
        NameCase{"SlashInLabel", kStart, "490/518", 1, "Log_2024-03-05_070809_490_518.txt"},
        NameCase{"ReservedCharacters", kStart, "a\\b:c*d?e\"f<g>h|i\tj", 1,
                 "Log_2024-03-05_070809_a_b_c_d_e_f_g_h_i_j.txt"},
        NameCase{"ParentFolderLabel", kStart, "../..", 1, "Log_2024-03-05_070809_.._...txt"},
        NameCase{"NonAsciiLabelKept", kStart, "N\xC3\xB8rd", 1, "Log_2024-03-05_070809_N\xC3\xB8rd.txt"},
        NameCase{"SecondCopy", kStart, "518", 2, "Log_2024-03-05_070809_518-2.txt"},
        NameCase{"SecondCopyWithoutLabel", kStart, "", 2, "Log_2024-03-05_070809-2.txt"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

class DecoderLogsTest : public ::testing::Test {
protected:
    QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QString pathOf(const QString& fileName) const { return QDir(folder.path()).filePath(fileName); }
    // Writes to the decoder's log and flushes it, as a tick does; the notices of both.
    QString writeAndFlush(int decoder, const QString& text) {
        const QString notice = logs.write(decoder, text);
        return notice + logs.flush(decoder);
    }

    QTemporaryDir folder;
    FixedUtcClock clock{kStart};
    DecoderLogs logs{clock};
};

TEST_F(DecoderLogsTest, WritesExactlyTheTextHandedOverAndFlushesIt) {
    logs.start(0, folder.path(), QStringLiteral("518 kHz"));
    ASSERT_TRUE(logs.isLogging(0));
    EXPECT_EQ(logs.filePath(0), pathOf("Log_2024-03-05_070809_518 kHz.txt"));

    logs.write(0, QString::fromUtf8("ZCZC \xC3\xA9\r\n"));
    logs.write(0, QString());
    EXPECT_TRUE(logs.flush(0).isEmpty());
    EXPECT_EQ(contents(logs.filePath(0)), QByteArray("ZCZC \xC3\xA9\r\n"));
}

TEST_F(DecoderLogsTest, StartStopStartInOneSecondContinuesTheFile) {
    logs.start(0, folder.path(), QString());
    logs.write(0, QStringLiteral("first "));
    EXPECT_TRUE(logs.stop(0).isEmpty());
    EXPECT_FALSE(logs.isLogging(0));
    logs.start(0, folder.path(), QString());
    logs.write(0, QStringLiteral("second"));
    logs.flush(0);
    EXPECT_EQ(contents(pathOf("Log_2024-03-05_070809.txt")), QByteArray("first second"));
}

TEST_F(DecoderLogsTest, ExistingFileIsContinuedAtItsEnd) {
    QFile existing(pathOf("Log_2024-03-05_070809.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier\n");
    existing.close();

    logs.start(0, folder.path(), QString());
    logs.write(0, QStringLiteral("later"));
    logs.flush(0);
    EXPECT_EQ(contents(existing.fileName()), QByteArray("earlier\nlater"));
}

TEST_F(DecoderLogsTest, StartWhileLoggingKeepsTheOpenFile) {
    logs.start(0, folder.path(), QStringLiteral("A"));
    clock.advanceSeconds(5);
    logs.start(0, folder.path(), QStringLiteral("B"));
    EXPECT_EQ(logs.filePath(0), pathOf("Log_2024-03-05_070809_A.txt"));
}

TEST_F(DecoderLogsTest, StopWithoutLogIsHarmless) {
    EXPECT_TRUE(logs.stop(1).isEmpty());
    EXPECT_FALSE(logs.isLogging(1));
}

TEST_F(DecoderLogsTest, TwoDecodersInOneSecondWithOneLabelGetTwoFiles) {
    logs.start(0, folder.path(), QStringLiteral("518"));
    logs.start(1, folder.path(), QStringLiteral("518"));
    EXPECT_EQ(logs.filePath(1), pathOf("Log_2024-03-05_070809_518-2.txt"));
    logs.write(0, QStringLiteral("zero"));
    logs.write(1, QStringLiteral("one"));
    logs.closeAll();
    EXPECT_EQ(contents(pathOf("Log_2024-03-05_070809_518.txt")), QByteArray("zero"));
    EXPECT_EQ(contents(pathOf("Log_2024-03-05_070809_518-2.txt")), QByteArray("one"));
}

TEST_F(DecoderLogsTest, LabelNeverReachesAnotherFolder) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    logs.start(0, folder.path(), QStringLiteral("/../sub/x"));
    ASSERT_TRUE(logs.isLogging(0));
    EXPECT_EQ(QFileInfo(logs.filePath(0)).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_TRUE(QDir(folder.path() + "/sub").isEmpty());
}

TEST_F(DecoderLogsTest, NothingOpensWithoutFolderOrForUnknownDecoder) {
    logs.start(0, QString(), QString());
    logs.start(DecoderLogs::kSlots, folder.path(), QString());
    logs.start(-1, folder.path(), QString());
    logs.write(-1, QStringLiteral("x"));
    EXPECT_FALSE(logs.isLogging(0));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(DecoderLogsTest, LogThatCannotStartSaysWhyAndLeavesTheDecoderNotLogging) {
    QFile plainFile(pathOf("plain"));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    const struct {
        const char* name;
        QString folder;
        QString label;
        const char* reason;
    } cases[] = {
        {"vanished folder", pathOf("missing"), QString(), "(No such file or directory)"},
        {"file in place of the folder", pathOf("plain"), QString(), "(Not a directory)"},
        {"name over the system's limit", folder.path(), QString(300, QLatin1Char('k')), "(File name too long)"},
    };
    for (const auto& c : cases) {
        const QString notice = logs.start(0, c.folder, c.label);
        EXPECT_FALSE(logs.isLogging(0)) << c.name;
        EXPECT_TRUE(notice.startsWith(QStringLiteral("Logging not started: could not open ")) &&
                    !notice.contains(u'\n'))
            << c.name << ": " << notice.toStdString();
        EXPECT_TRUE(notice.contains(QString::fromUtf8(c.reason))) << c.name << ": " << notice.toStdString();
    }
    EXPECT_TRUE(logs.start(0, folder.path(), QString()).isEmpty());
    EXPECT_TRUE(logs.isLogging(0));
}

TEST_F(DecoderLogsTest, CloseAllWritesWhatWasLeft) {
    logs.start(3, folder.path(), QString());
    logs.write(3, QStringLiteral("unflushed"));
    logs.closeAll();
    EXPECT_FALSE(logs.isLogging(3));
    EXPECT_EQ(contents(pathOf("Log_2024-03-05_070809.txt")), QByteArray("unflushed"));
}

// A disk that is full and then emptied: the notice once, the text of the
// outage lost, then the log goes on at its path after a line that says what
// is missing, with a notice saying the same.
TEST_F(DecoderLogsTest, AWriteErrorIsSaidOnceAndTheLogGoesOnWhenWritingWorksAgain) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    const QString path = pathOf("Log_2024-03-05_070809.txt");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path));
    logs.start(0, folder.path(), QString());
    ASSERT_TRUE(logs.isLogging(0));

    QString notice = logs.write(0, QStringLiteral("lost"));
    notice += logs.flush(0);
    EXPECT_EQ(notice.toStdString(),
              "Logging interrupted: could not write Log_2024-03-05_070809.txt (No space left on device)");
    EXPECT_TRUE(logs.isLogging(0)) << "the log stays";
    clock.advanceSeconds(30);
    EXPECT_EQ(writeAndFlush(0, QStringLiteral("lost too")).toStdString(), "") << "said once";

    clock.advanceSeconds(60);
    ASSERT_TRUE(QFile::remove(path));  // room again at the log's path
    notice = logs.write(0, QStringLiteral("back\n"));
    notice += logs.flush(0);
    EXPECT_EQ(notice.toStdString(), "Logging resumed: Log_2024-03-05_070809.txt misses the text from "
                                    "2024-03-05 07:08:09 to 2024-03-05 07:09:39 UTC");
    EXPECT_EQ(logs.filePath(0), path);
    EXPECT_EQ(contents(path), QByteArray("Text missing from this log from 2024-03-05 07:08:09 to 2024-03-05 07:09:39 "
                                         "UTC\nback\n"));
    EXPECT_TRUE(writeAndFlush(0, QStringLiteral("on")).isEmpty()) << "the resumption is said once";
}

// A log folder removed and brought back, as a network folder that drops:
// the log goes on in a file of the same name there.
TEST_F(DecoderLogsTest, ALogWhoseFolderWasRemovedGoesOnWhenTheFolderIsBack) {
    const QString logFolder = QDir(folder.path()).filePath(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkpath(logFolder));
    ASSERT_TRUE(logs.start(0, logFolder, QString()).isEmpty());
    const QString path = logs.filePath(0);
    EXPECT_TRUE(writeAndFlush(0, QStringLiteral("before ")).isEmpty());
    ASSERT_TRUE(QDir(logFolder).removeRecursively());

    clock.advanceSeconds(1);
    QString notice = logs.write(0, QStringLiteral("while away"));
    notice += logs.flush(0);
    EXPECT_EQ(notice.toStdString(),
              "Logging interrupted: could not write Log_2024-03-05_070809.txt (No such file or directory)");
    EXPECT_TRUE(logs.isLogging(0));
    EXPECT_TRUE(writeAndFlush(0, QStringLiteral("still away")).isEmpty()) << "said once";

    clock.advanceSeconds(3600);
    ASSERT_TRUE(QDir().mkpath(logFolder));
    notice = logs.write(0, QStringLiteral("back"));
    notice += logs.flush(0);
    EXPECT_EQ(notice.toStdString(), "Logging resumed: Log_2024-03-05_070809.txt misses the text from "
                                    "2024-03-05 07:08:10 to 2024-03-05 08:08:10 UTC");
    EXPECT_EQ(logs.filePath(0), path);
    EXPECT_EQ(contents(path),
              QByteArray("Text missing from this log from 2024-03-05 07:08:10 to 2024-03-05 08:08:10 UTC\nback"));
}

// A log whose file is taken away while logging goes on at the same path,
// instead of writing on unseen.
TEST_F(DecoderLogsTest, ALogWhoseFileVanishedIsOpenedAgain) {
    const struct {
        const char* name;
        std::function<void(const QString& path)> takeAway;
        const char* fileAfter;  // what the path holds after the next text
    } cases[] = {
        {"file deleted", [](const QString& path) { QFile::remove(path); }, "after"},
        {"file moved aside", [](const QString& path) { QFile::rename(path, path + QStringLiteral(".old")); }, "after"},
        {"file replaced", [](const QString& path) {
             QFile::remove(path);
             QFile other(path);
             other.open(QIODevice::WriteOnly);
             other.write("other ");
         }, "other after"},
    };
    for (const auto& c : cases) {
        const QString logFolder = QDir(folder.path()).filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(logFolder));
        ASSERT_TRUE(logs.start(0, logFolder, QString()).isEmpty()) << c.name;
        const QString path = logs.filePath(0);
        EXPECT_TRUE(logs.write(0, QStringLiteral("before ")).isEmpty());
        EXPECT_TRUE(logs.flush(0).isEmpty());
        c.takeAway(path);

        QString notice = logs.write(0, QStringLiteral("after"));
        notice += logs.flush(0);
        EXPECT_TRUE(notice.isEmpty()) << c.name << ": " << notice.toStdString();
        EXPECT_EQ(logs.filePath(0), path) << c.name;
        EXPECT_EQ(contents(path), QByteArray(c.fileAfter)) << c.name;
        logs.stop(0);
    }
}

// A file size limit makes the disk "fill up" in the middle of a write: the
// system first takes part of the bytes and only refuses the rest. Lifted
// again, as a disk that is emptied, the log goes on in the same file.
TEST_F(DecoderLogsTest, AFullDiskIsNamedAlsoAfterAShortWriteAndTheLogGoesOnOnceItIsEmptied) {
    constexpr rlim_t kLimit = 1000;
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const rlimit limited{kLimit, previous.rlim_max};
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const struct {
        const char* name;
        qsizetype firstBytes, secondBytes;  // the second one crosses the limit
    } cases[] = {
        {"buffered text", 600, 600},
        {"text larger than the buffer", 10, 40000},
    };
    for (const auto& c : cases) {
        const QString path = pathOf("Log_2024-03-05_070809.txt");
        QFile::remove(path);
        ASSERT_TRUE(logs.start(0, folder.path(), QString()).isEmpty()) << c.name;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        QString notice = logs.write(0, QString(c.firstBytes, QLatin1Char('a')));
        notice += logs.flush(0);
        EXPECT_TRUE(notice.isEmpty()) << c.name << ": " << notice.toStdString();
        notice += logs.write(0, QString(c.secondBytes, QLatin1Char('b')));
        notice += logs.flush(0);
        notice += writeAndFlush(0, QStringLiteral("lost"));
        setrlimit(RLIMIT_FSIZE, &previous);
        EXPECT_EQ(notice.toStdString(),
                  "Logging interrupted: could not write Log_2024-03-05_070809.txt (File too large)")
            << c.name;
        EXPECT_TRUE(logs.isLogging(0)) << c.name;
        EXPECT_EQ(QFileInfo(path).size(), qint64(kLimit)) << c.name;

        notice = writeAndFlush(0, QStringLiteral("c"));
        EXPECT_EQ(notice.toStdString(), "Logging resumed: Log_2024-03-05_070809.txt misses the text from "
                                        "2024-03-05 07:08:09 to 2024-03-05 07:08:09 UTC")
            << c.name;
        const QByteArray written = contents(path);
        EXPECT_EQ(written.size(), qint64(kLimit) + 81) << c.name;
        EXPECT_TRUE(written.startsWith(QByteArray(c.firstBytes, 'a') + 'b')) << c.name;
        EXPECT_TRUE(written.endsWith("b\nText missing from this log from 2024-03-05 07:08:09 to 2024-03-05 07:08:09 "
                                     "UTC\nc"))
            << c.name << ": the file goes on";
        logs.stop(0);
    }
    std::signal(SIGXFSZ, previousHandler);
}

TEST_F(DecoderLogsTest, FullDeviceIsNamedAsTheReason) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), pathOf("Log_2024-03-05_070809.txt")));
    logs.start(0, folder.path(), QString());
    QString notice = logs.write(0, QStringLiteral("lost"));
    notice += logs.flush(0);
    EXPECT_TRUE(notice.contains(QStringLiteral("(No space left on device)"))) << notice.toStdString();
}

TEST_F(DecoderLogsTest, StopReportsTextThatCouldNotBeWritten) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), pathOf("Log_2024-03-05_070809.txt")));
    logs.start(0, folder.path(), QString());
    EXPECT_TRUE(logs.write(0, QStringLiteral("lost")).isEmpty());
    EXPECT_FALSE(logs.stop(0).isEmpty());
    EXPECT_FALSE(logs.isLogging(0));
}

TEST_F(DecoderLogsTest, LogHoldsThePanesPlainText) {
    SettingsStore settings = colouredSettings();
    settings.prefsDecodeStartCode = true;
    settings.prefsTimestampStartCode = true;
    TestOutput output(settings, clock, &logs, 2);
    QString window;
    logs.start(2, folder.path(), QStringLiteral("518"));

    const QStringList polls = {QString::fromUtf8("ZCZC EA"), QString::fromUtf8("12\r\nGALE \xC2\xB0 WARNING\r\nNN"),
                               QStringLiteral("NN\r\n")};
    for (const QString& poll : polls) {
        messages::TextColorStateMachine(window, poll, settings, output);
        logs.flush(2);
        output.appendTimeStamp();
        logs.flush(2);
    }

    EXPECT_EQ(contents(logs.filePath(2)), output.memoryPane.text().toUtf8());
    EXPECT_TRUE(output.memoryPane.text().contains(QStringLiteral(" Station: E - Navigational warning 12   ")));
}

}  // namespace
