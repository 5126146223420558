// The start-up under a real window manager (a private Xvfb with openbox,
// started by a CTest fixture): with the schedule and map windows open at the
// last quit, the main window comes up in front of them and active, start
// after start.
#include "X11FixtureDisplay.h"

#include "app/App.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "reference/WindowNavAreas.h"
#include "reference/WindowSked.h"
#include "settings/PrefsFile.h"
#include "ui/Window1.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The window ids of a root-window property that lists windows, in its order.
QList<WId> rootWindowList(const char* property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(property)});
    if (!xprop.waitForFinished(10000))
        return {};
    QList<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& m : hex.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput())))
        ids << WId(m.captured().toULongLong(nullptr, 16));
    return ids;
}

WId topmostWindow() {
    const QList<WId> stacking = rootWindowList("_NET_CLIENT_LIST_STACKING");
    return stacking.isEmpty() ? 0 : stacking.last();
}

WId activeWindow() {
    const QList<WId> active = rootWindowList("_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : active.first();
}

void present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

TEST(StartupUnderWindowManager, TheMainWindowComesUpOnTopAndActiveAboveBothReferenceWindows) {
    App& app = App::instance();
    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
    std::unique_ptr<Window1> window;
    app.windows.showScheduleWindow = [&app] { present(WindowSked::instance(app.settings())); };
    app.windows.showMapWindow = [&app] { present(WindowNavAreas::instance(app.settings())); };
    app.windows.showMainWindow = [&] {
        window = std::make_unique<Window1>(library, systemUtcClock(), app.settings(), app.dialogs.pickColour);
        app.mainWindow = window.get();
        window->Event_Open();
    };

    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        SettingsStore saved;
        applyPrefsDefaults(saved);
        saved.noUpdateCheck = true;
        saved.prefsSkedWasOpen = true;
        saved.prefsMapWasOpen = true;
        ASSERT_EQ(writePrefsFile(prefsFolderPath(), saved), PrefsWriteOutcome::Written);

        app.Event_Open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WindowSked::instance(app.settings()) != nullptr &&
                    WindowNavAreas::instance(app.settings()) != nullptr);
        const WId main = window->winId();
        const bool mainInFront = QTest::qWaitFor(
            [&] {
                return topmostWindow() == main && activeWindow() == main && QApplication::activeWindow() == window.get();
            },
            20000);
        EXPECT_TRUE(mainInFront) << "topmost " << std::hex << topmostWindow() << ", active " << activeWindow()
                                 << ", main window " << main;

        // Quit: the reference windows close and the main window goes.
        WindowSked::instance(app.settings())->close();
        WindowNavAreas::instance(app.settings())->close();
        app.mainWindow = nullptr;
        window.reset();
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                const QWidgetList windows = QApplication::topLevelWidgets();
                return std::none_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
            },
            10000));
    }
    app.windows = {};
}

}  // namespace

// argv[1]: the fixture's folder.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const std::optional<int> cannotRun = useFixtureDisplay(argc, argv))
        return *cannotRun;
    // A home of its own, so the settings file and logs stay in the test.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kestrun-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    qputenv("PULSE_SERVER", "unix:/nonexistent/kestrun-no-server");
    App app(argc, argv);
    return RUN_ALL_TESTS();
}
