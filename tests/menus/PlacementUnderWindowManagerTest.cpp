// The saved-frame routine under a real window manager (a private Xvfb with
// openbox, started by a CTest fixture): a frame restored right after the
// window is shown, before the window manager has framed it, must come back
// where it was, restart after restart.
#include "X11FixtureDisplay.h"

#include "settings/SettingsStore.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
QT_END_NAMESPACE

inline void PrintTo(const WindowFrame& f, std::ostream* os) {
    *os << '(' << f.left << ", " << f.top << ", " << f.width << " x " << f.height << ')';
}

namespace {

// The window's outer frame as the window system reports it now (the
// widget's own copy can lag behind the window manager's frame extents).
QRect outerFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameGeometry() : window.frameGeometry();
}

// Waits until the window manager has framed the window, the window stands
// where `isPlaced` expects it, and the frame stands still. Waiting for the
// expected place itself, not for a pause in the frame's changes, keeps a
// window manager slowed by a loaded machine from being taken for done.
template <typename IsPlaced>
bool waitForSettledFrame(const QWidget& window, IsPlaced isPlaced) {
    QRect last;
    int steady = 0;
    return QTest::qWaitFor(
        [&] {
            const QRect frame = outerFrame(window);
            const bool framed = frame != window.geometry();
            steady = framed && isPlaced() && frame == last ? steady + 1 : 0;
            last = frame;
            return steady >= 5;
        },
        20000);
}

// Puts the window's outer frame at corner, as a user who drags it there.
// The content area is placed by the frame margins read now: QWidget::move
// converts a frame corner with margins that Qt keeps from an earlier
// reading, which a late notice from the window manager leaves out of date.
void moveFrameTo(QWidget& window, QPoint corner) {
    const QMargins margins = window.windowHandle()->frameMargins();
    window.setGeometry(QRect(corner + QPoint(margins.left(), margins.top()), window.size()));
}

// One run of a window that, like the main window, is shown before its frame is restored.
// expectedAt: where its frame should come back, if anywhere.
QPoint runOnce(SettingsStore& settings, std::optional<QPoint> userMovesTo, std::optional<QPoint> expectedAt) {
    QWidget window;
    window.resize(500, 300);
    bool didSet = false;
    window.show();
    SetOurPositionFromSaved(window, mainWindowSavedFrame(settings), didSet, TopEdgeRule::AtLeast40);
    EXPECT_TRUE(waitForSettledFrame(window, [&] { return !expectedAt || outerFrame(window).topLeft() == *expectedAt; }));
    if (userMovesTo) {
        moveFrameTo(window, *userMovesTo);
        EXPECT_TRUE(QTest::qWaitFor([&] { return outerFrame(window).topLeft() == *userMovesTo; }, 10000));
    }
    RecordOurPosition(window, mainWindowSavedFrame(settings), didSet);
    return outerFrame(window).topLeft();
}

TEST(PlacementUnderWindowManager, AFrameComesBackWhereItWasAfterThreeRestarts) {
    SettingsStore settings;
    const QPoint placed(300, 300);
    ASSERT_EQ(runOnce(settings, placed, std::nullopt), placed);
    const QPoint recorded(int(settings.savedXPos), int(settings.savedYPos));
    for (int restart = 1; restart <= 3; ++restart) {
        EXPECT_EQ(runOnce(settings, std::nullopt, placed), placed) << "restart " << restart;
        EXPECT_EQ(QPoint(int(settings.savedXPos), int(settings.savedYPos)), recorded) << "restart " << restart;
    }
}

// Frames as the settings file holds them, restored into a window that opens
// at another size, as the main window opens at its design size.
TEST(PlacementUnderWindowManager, AFrameFromTheFileComesBackUnchangedWithItsTitleBarOnTheScreen) {
    const struct {
        WindowFrame saved;
    } cases[] = {{{300, 300, 900, 600}}, {{300, 60, 900, 600}}, {{300, 40, 640, 420}}};
    for (const auto& c : cases) {
        SettingsStore settings;
        settings.savedXPos = c.saved.left;
        settings.savedYPos = c.saved.top;
        settings.savedWidth = c.saved.width;
        settings.savedHeight = c.saved.height;
        for (int start = 1; start <= 3; ++start) {
            QWidget window;
            window.resize(700, 500);
            bool didSet = false;
            window.show();
            SetOurPositionFromSaved(window, mainWindowSavedFrame(settings), didSet, TopEdgeRule::AtLeast40);
            const QRect savedContent(int(c.saved.left), int(c.saved.top), int(c.saved.width), int(c.saved.height));
            ASSERT_TRUE(waitForSettledFrame(window, [&] { return window.geometry() == savedContent; }));
            RecordOurPosition(window, mainWindowSavedFrame(settings), didSet);
            const WindowFrame recorded{settings.savedXPos, settings.savedYPos, settings.savedWidth,
                                       settings.savedHeight};
            EXPECT_EQ(recorded, c.saved) << "start " << start;
            const QRect available = window.screen()->availableGeometry();
            EXPECT_GE(outerFrame(window).top(), available.top()) << "start " << start;
        }
    }
}

// A window that records its frame at every move and resize, as the three
// windows of the program do.
class RecordingWindow : public QWidget {
public:
    explicit RecordingWindow(SettingsStore& settings) : settings_(settings) {}
    bool didSet = false;

protected:
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        RecordOurPosition(*this, mainWindowSavedFrame(settings_), didSet);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        RecordOurPosition(*this, mainWindowSavedFrame(settings_), didSet);
    }

private:
    SettingsStore& settings_;
};

// A frame saved on a screen that is gone opens the window at its default
// place and stays saved while the window manager places and frames the
// window; the user's first move then records where the window is.
TEST(PlacementUnderWindowManager, ARejectedFrameStaysSavedUntilTheUserMovesTheWindow) {
    const WindowFrame offScreen{3000, 300, 600, 400};
    for (const bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst ? "shown before the restore" : "shown after the restore");
        SettingsStore settings;
        settings.savedXPos = offScreen.left;
        settings.savedYPos = offScreen.top;
        settings.savedWidth = offScreen.width;
        settings.savedHeight = offScreen.height;
        const auto saved = [&] {
            return WindowFrame{settings.savedXPos, settings.savedYPos, settings.savedWidth, settings.savedHeight};
        };
        RecordingWindow window(settings);
        window.resize(500, 300);
        if (shownFirst)
            window.show();
        SetOurPositionFromSaved(window, mainWindowSavedFrame(settings), window.didSet, TopEdgeRule::AtLeast40);
        window.show();
        ASSERT_TRUE(waitForSettledFrame(window, [&] { return window.windowHandle()->isExposed(); }));
        EXPECT_EQ(saved(), offScreen);

        const QPoint movedTo(200, 150);
        moveFrameTo(window, movedTo);
        EXPECT_TRUE(QTest::qWaitFor([&] { return outerFrame(window).topLeft() == movedTo && saved() == frameOf(window); },
                                    10000))
            << "saved " << ::testing::PrintToString(saved()) << ", window " << ::testing::PrintToString(frameOf(window));
    }
}

// A bar along the top of the screen, as a desktop panel is: a window whose
// strut keeps the window manager's work area below it.
class TopPanel {
public:
    explicit TopPanel(int height) {
        bar_.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        bar_.setGeometry(0, 0, 1280, height);
        bar_.show();
        const QString strut = QStringLiteral("0, 0, %1, 0").arg(height);
        set_ = QProcess::execute(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(bar_.winId()),
                                                           QStringLiteral("-f"), QStringLiteral("_NET_WM_STRUT"),
                                                           QStringLiteral("32c"), QStringLiteral("-set"),
                                                           QStringLiteral("_NET_WM_STRUT"), strut}) == 0;
    }
    bool reservesTop(int height) const {
        return set_ && QTest::qWaitFor(
                           [&] { return QGuiApplication::primaryScreen()->availableGeometry().top() == height; },
                           10000);
    }

private:
    QWidget bar_;
    bool set_ = false;
};

// A saved frame whose title bar would sit under the panel opens with its
// title bar just below it, for the windows placed before they are shown
// and for the main window, placed once shown.
TEST(PlacementUnderWindowManager, ATitleBarUnderAPanelIsMovedBelowIt) {
    TopPanel panel(80);
    ASSERT_TRUE(panel.reservesTop(80));
    const struct {
        const char* what;
        bool shownFirst;
        TopEdgeRule rule;
    } cases[] = {{"schedule window", false, TopEdgeRule::MoreThan40}, {"main window", true, TopEdgeRule::AtLeast40}};
    for (const auto& c : cases) {
        SettingsStore settings;
        settings.skedSavedXPos = 300;
        settings.skedSavedYPos = 50;
        settings.skedSavedWidth = 600;
        settings.skedSavedHeight = 400;
        QWidget window;
        bool didSet = false;
        if (c.shownFirst)
            window.show();
        SetOurPositionFromSaved(window, scheduleWindowSavedFrame(settings), didSet, c.rule);
        window.show();
        ASSERT_TRUE(waitForSettledFrame(window, [&] {
            return outerFrame(window).top() == 80 && window.geometry() == QRect(300, window.geometry().top(), 600, 400);
        })) << c.what;
        EXPECT_EQ(outerFrame(window).top(), 80) << c.what << ": title bar";
        EXPECT_EQ(window.geometry().left(), 300) << c.what;
        EXPECT_EQ(window.size(), QSize(600, 400)) << c.what;
    }
}

}  // namespace

// argv[1]: the fixture's folder.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const std::optional<int> cannotRun = useFixtureDisplay(argc, argv))
        return *cannotRun;
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
