#include "app/App.h"

#include "PrefsTestSupport.h"
#include "TestApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class PrefsFileIo : public testing::Test {
protected:
    QString folder() const { return QDir(temp_.path()).filePath(QStringLiteral("Kestrun NAVTEX")); }
    QString file() const { return prefsFilePath(folder()); }

    QByteArray fileBytes() const {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir temp_;
};

TEST_F(PrefsFileIo, NoFileSetsTheFirstStartDefaultsOnly) {
    SettingsStore store;
    ASSERT_EQ(readPrefsFile(folder(), store), PrefsReadOutcome::Defaults);
    EXPECT_TRUE(QDir(folder()).exists());

    EXPECT_EQ(store.prefsCenterFreq, 2000);
    EXPECT_FALSE(store.prefsInvert);
    EXPECT_FALSE(store.prefsUnshiftOnSpace);
    EXPECT_EQ(store.prefsMaxSecsSinceMinError, 30);
    EXPECT_EQ(store.prefsRequiredMinErrorForSecs, 8);
    EXPECT_TRUE(store.prefsAutoScrollMessagesWindows);
    for (std::size_t i = 0; i < 100; ++i) {
        SCOPED_TRACE(testing::Message() << "decoder " << i);
        EXPECT_TRUE(store.defaultSoundInputDevice[i].isEmpty());
        EXPECT_EQ(store.prefsGraphing[i], 1);
        EXPECT_EQ(store.prefsSoundChannel[i], 0);
        EXPECT_EQ(store.prefsInputGain[i], 100);
    }
    EXPECT_EQ(store.prefsGraphing[100], 0);
    EXPECT_EQ(store.prefsInputGain[100], 0);
    EXPECT_EQ(store.prefsGraphColor, Colour(0, 255, 0));
    EXPECT_EQ(store.prefsGraphBackgroundColor, Colour(0, 0, 0));
    EXPECT_EQ(store.prefsTextColor, Colour(0, 0, 0));
    EXPECT_EQ(store.prefsBackgroundColor, Colour(255, 255, 255));
    EXPECT_EQ(store.prefsTextSize, 14);
    EXPECT_EQ(store.prefsNumDecoders, 1);
    EXPECT_EQ(store.prefsAutoClearLength, 50000);
    // Properties without a first-start default keep their initial value.
    EXPECT_EQ(store.skedSavedWidth, 0);
    EXPECT_EQ(store.mapSavedHeight, 0);
    EXPECT_EQ(store.prefsDatePrintInterval, 0.0);
    EXPECT_FALSE(store.prefsSkedWasOpen);
    EXPECT_TRUE(store.prefsNavAreasIgnore.isEmpty());
}

TEST_F(PrefsFileIo, WrittenFileReadsBack) {
    ASSERT_EQ(writePrefsFile(folder(), storeWithEmptyTexts()), PrefsWriteOutcome::Written);
    EXPECT_EQ(fileBytes().size(), 5530);

    const SettingsStore written = storeWithTexts();
    ASSERT_EQ(writePrefsFile(folder(), written), PrefsWriteOutcome::Written);
    EXPECT_EQ(fileBytes(), writePrefsBytes(written));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("Kestrun NAVTEX Prefs")});

    SettingsStore loaded;
    ASSERT_EQ(readPrefsFile(folder(), loaded), PrefsReadOutcome::Loaded);
    expectSavedPropertiesEqual(written, loaded);
}

// A file that cannot be opened gives the first-start defaults, not blank
// values, and cannot be replaced either: the write says why.
TEST_F(PrefsFileIo, FileThatCannotBeOpenedGivesTheFirstStartDefaults) {
    ASSERT_TRUE(QDir().mkpath(file()));  // a folder where the file should be
    SettingsStore store;
    EXPECT_EQ(readPrefsFile(folder(), store), PrefsReadOutcome::CouldNotOpen);
    SettingsStore defaults;
    applyPrefsDefaults(defaults);
    expectSavedPropertiesEqual(defaults, store);

    QString reason;
    EXPECT_EQ(writePrefsFile(folder(), storeWithEmptyTexts(), &reason), PrefsWriteOutcome::CouldNotWrite);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(QFileInfo(file()).isDir());
}

TEST_F(PrefsFileIo, FileWithoutReadPermissionCannotBeOpened) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions; the folder case covers this outcome";
    ASSERT_EQ(writePrefsFile(folder(), storeWithEmptyTexts()), PrefsWriteOutcome::Written);
    ASSERT_TRUE(QFile::setPermissions(file(), QFileDevice::Permissions()));
    SettingsStore store;
    EXPECT_EQ(readPrefsFile(folder(), store), PrefsReadOutcome::CouldNotOpen);
    EXPECT_EQ(store.prefsNumDecoders, 1);
    EXPECT_EQ(store.prefsCenterFreq, 2000);
}

// A file that cannot be read whole is copied byte for byte beside itself
// before anything can replace it, and the outcome says what happened; a
// complete file is not copied.
TEST_F(PrefsFileIo, DamagedFileIsKeptBesideItself) {
    const QByteArray whole = writePrefsBytes(storeWithEmptyTexts());
    const QString copyPath = damagedPrefsCopyPath(folder());
    struct Case {
        const char* name;
        bool needsNonRoot;
        std::function<void()> prepare;
        PrefsReadOutcome outcome;
        std::optional<QByteArray> copied; // the copy's bytes; none: no copy
        const char* textStart;
    };
    const auto writeFile = [this](const QByteArray& bytes) {
        QDir().mkpath(folder());
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    const Case cases[] = {
        {"cut at 3000 bytes", false, [&] { writeFile(whole.left(3000)); }, PrefsReadOutcome::Damaged,
         whole.left(3000), "Settings file was damaged: unreadable settings start from their defaults; "
                           "the file was kept as Kestrun NAVTEX Prefs.damaged"},
        {"empty", false, [&] { writeFile({}); }, PrefsReadOutcome::Damaged, QByteArray(),
         "Settings file was damaged"},
        {"one byte short, replacing an older copy", false,
         [&] {
             writeFile(whole.chopped(1));
             QFile old(copyPath);
             ASSERT_TRUE(old.open(QIODevice::WriteOnly));
             old.write("older copy");
         },
         PrefsReadOutcome::Damaged, whole.chopped(1), "Settings file was damaged"},
        {"complete", false, [&] { writeFile(whole); }, PrefsReadOutcome::Loaded, std::nullopt, ""},
        {"cut, with the copy's place taken by a folder", false,
         [&] {
             writeFile(whole.left(100));
             ASSERT_TRUE(QDir().mkpath(copyPath));
         },
         PrefsReadOutcome::Damaged, std::nullopt,
         "Settings file was damaged: unreadable settings start from their defaults; no copy of it could be kept: "},
        {"a folder in the file's place", false, [&] { ASSERT_TRUE(QDir().mkpath(file())); },
         PrefsReadOutcome::CouldNotOpen, std::nullopt,
         "Settings file could not be opened: settings start from their defaults; no copy of it could be kept: "},
        {"without read permission", true,
         [&] {
             writeFile(whole.left(3000));
             ASSERT_TRUE(QFile::setPermissions(file(), QFileDevice::Permissions()));
         },
         PrefsReadOutcome::CouldNotOpen, std::nullopt, "Settings file could not be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && geteuid() == 0)
            continue;  // root reads files whatever their permissions
        QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(file());
        QDir(file()).removeRecursively();
        QFile::remove(copyPath);
        QDir(copyPath).removeRecursively();
        c.prepare();
        const QByteArray before = fileBytes();

        SettingsStore store;
        PrefsDamagedCopy copy;
        EXPECT_EQ(readPrefsFile(folder(), store, &copy), c.outcome);
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(QFileInfo(copyPath).isFile(), c.copied.has_value());
        if (c.copied) {
            EXPECT_TRUE(copy.kept);
            QFile kept(copyPath);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), *c.copied);
        }
        if (c.outcome == PrefsReadOutcome::Loaded)
            continue;
        const QString text = prefsDamagedText(c.outcome, copy);
        EXPECT_TRUE(text.startsWith(QLatin1String(c.textStart))) << text.toStdString();
        EXPECT_EQ(copy.kept, copy.reason.isEmpty()) << copy.reason.toStdString();
    }
}

TEST_F(PrefsFileIo, AFolderThatCannotBeMadeIsNamedWithTheReason) {
    ASSERT_TRUE(QFile(folder()).open(QIODevice::WriteOnly));  // a file where the folder should be
    QString reason;
    EXPECT_EQ(writePrefsFile(folder(), storeWithEmptyTexts(), &reason), PrefsWriteOutcome::CouldNotWrite);
    EXPECT_TRUE(reason.contains(folder())) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR)))) << reason.toStdString();
}

// A write that fails part way (here: the file-size limit is hit) keeps the
// previous file whole and leaves no partial file behind.
TEST_F(PrefsFileIo, FailedWriteKeepsThePreviousFile) {
    const SettingsStore previous = storeWithTexts();
    ASSERT_EQ(writePrefsFile(folder(), previous), PrefsWriteOutcome::Written);
    const QByteArray before = fileBytes();

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString reason;
    const PrefsWriteOutcome outcome = writePrefsFile(folder(), storeWithEmptyTexts(), &reason);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(outcome, PrefsWriteOutcome::CouldNotWrite);
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Kestrun NAVTEX Prefs")});
}

TEST_F(PrefsFileIo, AppSavesInTheUserDataFolder) {
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", temp_.path().toUtf8());
    // The settings the application reads from the folder are those it saves
    // there, byte for byte.
    ASSERT_EQ(writePrefsFile(folder(), storeWithTexts()), PrefsWriteOutcome::Written);
    App& app = testApp();
    app.ReadPrefs();
    ASSERT_TRUE(QFile::remove(prefsFilePath(folder())));
    const bool written = app.WritePrefs();
    qputenv("XDG_DATA_HOME", savedHome);

    EXPECT_TRUE(written);
    EXPECT_EQ(fileBytes(), writePrefsBytes(storeWithTexts()));
    expectSavedPropertiesEqual(storeWithTexts(), app.settings());
}

} // namespace
