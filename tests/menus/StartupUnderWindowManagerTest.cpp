// The start-up under a real window manager (a private Xvfb with openbox,
// started by a CTest fixture): with the schedule and map windows open at the
// last quit, the main window comes up in front of them and active, start
// after start; frames saved on a screen that is gone stay saved however late
// the window manager's placement reaches the windows.
#include "X11FixtureDisplay.h"

#include "app/App.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "reference/WindowNavAreas.h"
#include "reference/WindowSked.h"
#include "settings/PrefsFile.h"
#include "ui/Window1.h"
#include "ui/WindowSystemFrame.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <ostream>

inline void PrintTo(const WindowFrame& f, std::ostream* os) {
    *os << '(' << f.left << ", " << f.top << ", " << f.width << " x " << f.height << ')';
}

namespace {

// The application object that main() makes.
App* application = nullptr;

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

bool isViewable(WId id) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
    return xwininfo.waitForFinished(10000) && xwininfo.readAllStandardOutput().contains("Map State: IsViewable");
}

// Keeps the program busy, taking in nothing from the window system, until the
// window manager has placed and mapped every window, as a start-up that runs
// long on a loaded machine does: its notices of the placements then reach
// the windows only after their first paint.
bool busyUntilMapped(const QList<WId>& ids) {
    xcb_flush(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection());
    for (const QDeadlineTimer deadline(20000); !deadline.hasExpired();)
        if (std::all_of(ids.begin(), ids.end(), isViewable))
            return true;
    return false;
}

// The window is shown and Qt's frame of it is where the window system holds it.
bool isSettled(const QWidget& window) {
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed() &&
           windowSystemFrame(window) == frameOf(window);
}

WindowFrame frameIn(SavedFrameSettings saved) { return {saved.left, saved.top, saved.width, saved.height}; }

void setFrame(SavedFrameSettings saved, const WindowFrame& frame) {
    saved.left = frame.left;
    saved.top = frame.top;
    saved.width = frame.width;
    saved.height = frame.height;
}

// The program's start with the schedule and map windows open at the last
// quit, its three windows shown as main() shows them.
class StartupUnderWindowManager : public ::testing::Test {
protected:
    StartupUnderWindowManager() {
        app.SetWindows({
            [this](SettingsStore& s) {
                settings = &s;
                present(WindowSked::instance(s));
            },
            [this](SettingsStore& s) {
                settings = &s;
                present(WindowNavAreas::instance(s));
            },
            [this](SettingsStore& s, const ColourPicker& pickColour) {
                settings = &s;
                window = std::make_unique<Window1>(library, systemUtcClock(), s, pickColour);
                window->Event_Open();
                return window.get();
            },
        });
    }
    ~StartupUnderWindowManager() override { app.SetWindows({}); }

    // The settings file of a start with both reference windows open.
    static SettingsStore bothReferenceWindowsOpen() {
        SettingsStore saved;
        applyPrefsDefaults(saved);
        saved.noUpdateCheck = true;
        saved.prefsSkedWasOpen = true;
        saved.prefsMapWasOpen = true;
        return saved;
    }

    // Quit: the reference windows close and the main window goes.
    bool closeAll() {
        WindowSked::instance(*settings)->close();
        WindowNavAreas::instance(*settings)->close();
        window.reset();
        return QTest::qWaitFor(
            [] {
                const QWidgetList windows = QApplication::topLevelWidgets();
                return std::none_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
            },
            10000);
    }

    App& app = *application;
    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
    std::unique_ptr<Window1> window;
    SettingsStore* settings = nullptr;  // as the application hands them to its windows
};

TEST_F(StartupUnderWindowManager, TheMainWindowComesUpOnTopAndActiveAboveBothReferenceWindows) {
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        ASSERT_EQ(writePrefsFile(prefsFolderPath(), bothReferenceWindowsOpen()), PrefsWriteOutcome::Written);

        app.Event_Open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WindowSked::instance(*settings) != nullptr &&
                    WindowNavAreas::instance(*settings) != nullptr);
        const WId main = window->winId();
        const bool mainInFront = QTest::qWaitFor(
            [&] {
                return topmostWindow() == main && activeWindow() == main && QApplication::activeWindow() == window.get();
            },
            20000);
        EXPECT_TRUE(mainInFront) << "topmost " << std::hex << topmostWindow() << ", active " << activeWindow()
                                 << ", main window " << main;
        ASSERT_TRUE(closeAll());
    }
}

// Frames saved while a second screen was attached, which the window manager
// places elsewhere: they stay saved, untouched by the window manager's
// placement, for all three windows and start after start, until the user
// moves the window.
TEST_F(StartupUnderWindowManager, FramesFromAScreenThatIsGoneStaySavedHoweverLateTheWindowManagerPlacesTheWindows) {
    const WindowFrame offScreen[] = {{3000, 300, 900, 600}, {3000, 2000, 600, 400}, {-3000, 100, 600, 400}};
    const auto savedFrames = [](SettingsStore& settings) {
        return QList<SavedFrameSettings>{mainWindowSavedFrame(settings), scheduleWindowSavedFrame(settings),
                                         mapWindowSavedFrame(settings)};
    };
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        SettingsStore saved = bothReferenceWindowsOpen();
        for (qsizetype i = 0; i < 3; ++i)
            setFrame(savedFrames(saved)[i], offScreen[i]);
        ASSERT_EQ(writePrefsFile(prefsFolderPath(), saved), PrefsWriteOutcome::Written);

        app.Event_Open();
        ASSERT_NE(window, nullptr);
        const QList<QWidget*> windows = {window.get(), WindowSked::instance(*settings), WindowNavAreas::instance(*settings)};
        ASSERT_TRUE(busyUntilMapped({windows[0]->winId(), windows[1]->winId(), windows[2]->winId()}));
        int steady = 0;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const bool settled = std::all_of(windows.begin(), windows.end(), [](auto* w) { return isSettled(*w); });
                steady = settled ? steady + 1 : 0;
                return steady >= 5;
            },
            20000));
        for (qsizetype i = 0; i < 3; ++i)
            EXPECT_EQ(frameIn(savedFrames(*settings)[i]), offScreen[i]) << "window " << i;

        // Moved at last, each window has its new frame saved.
        if (start == 3) {
            for (qsizetype i = 0; i < 3; ++i) {
                QWidget* moved = windows[i];
                moved->move(moved->pos() + QPoint(40, 30));
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return isSettled(*moved) && frameIn(savedFrames(*settings)[i]) == frameOf(*moved); }, 10000))
                    << "window " << i << ": saved " << ::testing::PrintToString(frameIn(savedFrames(*settings)[i]))
                    << ", window " << ::testing::PrintToString(frameOf(*moved));
            }
        }
        ASSERT_TRUE(closeAll());
    }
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
    application = &app;
    return RUN_ALL_TESTS();
}
