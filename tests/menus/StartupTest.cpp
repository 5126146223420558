#include "LocalHttpServer.h"
#include "TestApp.h"
#include "TestLibrary.h"

#include "app/App.h"
#include "app/SleepInhibitor.h"
#include "app/VersionCheck.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "settings/PrefsFile.h"
#include "ui/Window1.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Start-up and quit of the application object, with the settings file in a
// test folder and the windows replaced by recorders.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        QDir(prefsFolderPath()).removeRecursively();
        setWindows([this](SettingsStore&, const ColourPicker&) -> Window1* {
            opened << "main";
            return nullptr;
        });
        AppDialogs dialogs = desktopDialogs();
        dialogs.offerUpdate = [](const QString&) { return UpdateAnswer::NotNow; };
        app().SetDialogs(dialogs);
        app().SetVersionServerUrl(server.url());
    }

    void TearDown() override {
        EXPECT_TRUE(QTest::qWaitFor([] { return testApp().findChildren<VersionCheck*>().isEmpty(); }, 20000));
        app().SetWindows({});
        app().SetSignalLibrary(nullptr);
        app().SetDialogs(desktopDialogs());
        QDir(prefsFolderPath()).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
    }

    static App& app() { return testApp(); }

    // The reference windows recorded as opened, the main window by the function given.
    void setWindows(const std::function<Window1*(SettingsStore&, const ColourPicker&)>& showMainWindow) {
        app().SetWindows({[this](SettingsStore&) { opened << "schedule"; }, [this](SettingsStore&) { opened << "map"; },
                          showMainWindow});
    }

    // Saves a settings file with the first-start values changed by the edit.
    static void saveSettings(const std::function<void(SettingsStore&)>& edit) {
        SettingsStore s;
        applyPrefsDefaults(s);
        s.noUpdateCheck = true;
        edit(s);
        ASSERT_EQ(writePrefsFile(prefsFolderPath(), s), PrefsWriteOutcome::Written);
    }

    LocalHttpServer server{200, "LATEST"};
    QStringList opened;
};

TEST_F(StartupTest, OpensTheWindowsOpenAtTheLastQuitThenTheMainWindow) {
    const struct {
        bool sked, map;
        QStringList expected;
    } cases[] = {
        {true, true, {"schedule", "map", "main"}},
        {false, true, {"map", "main"}},
        {true, false, {"schedule", "main"}},
        {false, false, {"main"}},
    };
    for (const auto& c : cases) {
        saveSettings([&](SettingsStore& s) {
            s.prefsSkedWasOpen = c.sked;
            s.prefsMapWasOpen = c.map;
        });
        opened.clear();
        app().Event_Open();
        EXPECT_EQ(opened, c.expected) << c.sked << c.map;
        EXPECT_EQ(app().settings().prefsSkedWasOpen, c.sked);
        EXPECT_EQ(app().settings().prefsMapWasOpen, c.map);
    }
}

TEST_F(StartupTest, PreparesFileTypeLabelsAndSleepLockBeforeTheWindows) {
    saveSettings([](SettingsStore&) {});
    setWindows([this](SettingsStore& settings, const ColourPicker&) -> Window1* {
        EXPECT_EQ(settings.wavType.displayName, QStringLiteral("WAV File (*.wav)"));
        EXPECT_EQ(settings.navAreas.size(), 21);
        EXPECT_EQ(app().findChildren<SleepInhibitor*>().size(), 1);
        opened << "main";
        return nullptr;
    });
    app().Event_Open();
    EXPECT_EQ(opened, QStringList{"main"});
}

TEST_F(StartupTest, RestoresTheLoggingFolderFromItsSavedPath) {
    // Each path that names no folder follows one that does, whose folder it
    // must not leave standing.
    const struct {
        const char* saved;
        std::optional<QString> expected;
    } cases[] = {
        {"/tm", QStringLiteral("/tm")},
        {"", std::nullopt},
        {"/no/such/folder/", QStringLiteral("/no/such/folder")},  // not tested for existence
        {"/", std::nullopt},
        {"/tm", QStringLiteral("/tm")},
        {"/t", std::nullopt},
        {"/tm", QStringLiteral("/tm")},
        {"relative/logs", std::nullopt},
    };
    for (const auto& c : cases) {
        saveSettings([&](SettingsStore& s) { s.prefsLoggingDirectoryPath = QString::fromUtf8(c.saved); });
        app().Event_Open();
        EXPECT_EQ(app().settings().loggingDirectory, c.expected) << c.saved;
    }
}

TEST_F(StartupTest, AsksForUpdatesUnlessSwitchedOff) {
    for (const bool off : {true, false}) {
        saveSettings([&](SettingsStore& s) { s.noUpdateCheck = off; });
        app().Event_Open();
        EXPECT_EQ(app().findChildren<VersionCheck*>().size(), off ? 0 : 1) << off;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestLines().size() == 1; }, 20000));
    EXPECT_TRUE(server.requestLines().at(0).startsWith("GET /version/versionb.html?p=1530100M"));
}

// A settings file cut short is named in the main window's status bar at
// start; a complete one leaves the status bar empty.
TEST_F(StartupTest, ADamagedSettingsFileIsToldInTheStatusBar) {
    testlib_Reset();
    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
    FixedUtcClock clock{QDateTime(QDate(2026, 12, 12), QTime(12, 0, 40), Qt::UTC)};
    std::unique_ptr<Window1> window;
    setWindows([&](SettingsStore& settings, const ColourPicker& pickColour) {
        window = std::make_unique<Window1>(library, clock, settings, pickColour);
        return window.get();
    });
    const struct {
        qsizetype cut; // bytes kept of the file; -1: the whole file
        QString status;
    } cases[] = {
        {3000, QStringLiteral("Settings file was damaged: unreadable settings start from their defaults; "
                              "the file was kept as Kestrun NAVTEX Prefs.damaged")},
        {-1, QString()},
    };
    for (const auto& c : cases) {
        saveSettings([](SettingsStore&) {});
        if (c.cut >= 0) {
            ASSERT_TRUE(QFile(prefsFilePath(prefsFolderPath())).resize(c.cut));
        }
        app().Event_Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->statusBar()->currentMessage(), c.status) << c.cut;
        window.reset();
    }
}

TEST_F(StartupTest, QuitWritesTheSettingsAndThenStopsTheLibrary) {
    testlib_Reset();
    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
    app().SetSignalLibrary(&library);
    saveSettings([](SettingsStore& s) { s.prefsCenterFreq = 1234; });
    app().ReadPrefs();
    ASSERT_TRUE(QFile::remove(prefsFilePath(prefsFolderPath())));
    EXPECT_FALSE(app().Event_CancelClose());
    SettingsStore saved;
    ASSERT_EQ(readPrefsFile(prefsFolderPath(), saved), PrefsReadOutcome::Loaded);
    EXPECT_EQ(saved.prefsCenterFreq, 1234);
    EXPECT_EQ(testlibCalls(), std::vector<std::string>{"QuitSitorBStuff()"});
}

// A quit that cannot save the settings says why: in a dialog, or on standard
// error for a quit by a signal; the library is stopped all the same.
TEST_F(StartupTest, AFailedSaveAtQuitIsReportedWithItsReason) {
    ASSERT_TRUE(QDir().mkpath(prefsFilePath(prefsFolderPath())));  // a folder where the file should be
    testlib_Reset();
    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
    app().SetSignalLibrary(&library);
    QStringList shown;
    AppDialogs dialogs = desktopDialogs();
    dialogs.showMessage = [&](const QString& message) { shown << message; };
    app().SetDialogs(dialogs);

    // Without a running event loop the quit by a signal goes no further than
    // being noted; the second round is such a quit.
    for (const bool bySignal : {false, true}) {
        shown.clear();
        if (bySignal)
            app().QuitBySignal();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(app().Event_CancelClose());
        const QString printed = QString::fromStdString(testing::internal::GetCapturedStderr());
        const QString reported = bySignal ? printed : shown.value(0);
        EXPECT_EQ(shown.size(), bySignal ? 0 : 1) << bySignal;
        EXPECT_TRUE(reported.startsWith(QStringLiteral("Could not save settings: "))) << reported.toStdString();
        EXPECT_GT(reported.trimmed().size(), QStringLiteral("Could not save settings: ").size()) << bySignal;
        EXPECT_EQ(testlibCalls(), std::vector<std::string>{"QuitSitorBStuff()"}) << bySignal;
        testlib_Reset();
    }
}

// A signal library that cannot be used is said once, in a message over the
// main window, which opens all the same; the quit does not say it again.
TEST_F(StartupTest, AMissingSignalLibraryIsToldOnceAfterTheMainWindowOpens) {
    saveSettings([](SettingsStore&) {});
    SignalLibrary missing{QStringLiteral("/nonexistent/libvuzozedeverizi.so")};
    app().SetSignalLibrary(&missing);
    AppDialogs dialogs = desktopDialogs();
    dialogs.offerUpdate = [](const QString&) { return UpdateAnswer::NotNow; };
    dialogs.showMessage = [this](const QString& message) { opened << message; };
    app().SetDialogs(dialogs);
    app().Event_Open();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("main"), missing.fileProblem()}));
    EXPECT_TRUE(opened.last().contains(QLatin1String("/nonexistent/libvuzozedeverizi.so is missing")));
    testing::internal::CaptureStderr();
    app().Event_CancelClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(opened.size(), 2);
}

TEST(SleepInhibitor, WithoutABusHoldsNothing) {
    const SleepInhibitor inhibitor(QDBusConnection(QStringLiteral("no such bus")), QStringLiteral("Sync running"));
    EXPECT_FALSE(inhibitor.holding());
}

TEST(SleepInhibitor, AsksTheLoginManagerToBlockSleepAndIdle) {
    const QDBusMessage request = SleepInhibitor::InhibitRequest(QStringLiteral("Sync running"));
    EXPECT_EQ(request.service(), QStringLiteral("org.freedesktop.login1"));
    EXPECT_EQ(request.path(), QStringLiteral("/org/freedesktop/login1"));
    EXPECT_EQ(request.interface(), QStringLiteral("org.freedesktop.login1.Manager"));
    EXPECT_EQ(request.member(), QStringLiteral("Inhibit"));
    EXPECT_EQ(request.arguments(), (QVariantList{QStringLiteral("sleep:idle"), QStringLiteral("Kestrun"),
                                                 QStringLiteral("Sync running"), QStringLiteral("block")}));
}

}  // namespace
