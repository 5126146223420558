// The saved-frame routine under a real window manager (a private Xvfb with
// openbox, started by a CTest fixture): a frame restored right after the
// window is shown, before the window manager has framed it, must come back
// where it was, restart after restart.
#include "app/SettingsStore.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
QT_END_NAMESPACE

namespace {

// Waits until the window manager has framed the window and the frame stands still.
bool waitForSettledFrame(const QWidget& window) {
    QRect last;
    int steady = 0;
    return QTest::qWaitFor(
        [&] {
            const QRect frame = window.frameGeometry();
            steady = frame == last && frame != window.geometry() ? steady + 1 : 0;
            last = frame;
            return steady >= 5;
        },
        10000);
}

// One run of a window that, like the main window, is shown before its frame is restored.
QPoint runOnce(SettingsStore& settings, std::optional<QPoint> userMovesTo) {
    QWidget window;
    window.resize(500, 300);
    bool didSet = false;
    window.show();
    SetOurPositionFromSaved(window, mainWindowSavedFrame(settings), didSet, TopEdgeRule::AtLeast40);
    EXPECT_TRUE(waitForSettledFrame(window));
    if (userMovesTo) {
        window.move(*userMovesTo);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == *userMovesTo; }, 10000));
    }
    RecordOurPosition(window, mainWindowSavedFrame(settings), didSet);
    return window.frameGeometry().topLeft();
}

TEST(PlacementUnderWindowManager, AFrameComesBackWhereItWasAfterThreeRestarts) {
    SettingsStore settings;
    const QPoint placed(300, 300);
    ASSERT_EQ(runOnce(settings, placed), placed);
    EXPECT_EQ(settings.savedXPos, 300);
    EXPECT_EQ(settings.savedYPos, 300);
    for (int restart = 1; restart <= 3; ++restart) {
        EXPECT_EQ(runOnce(settings, std::nullopt), placed) << "restart " << restart;
        EXPECT_EQ(settings.savedXPos, 300) << "restart " << restart;
        EXPECT_EQ(settings.savedYPos, 300) << "restart " << restart;
    }
}

}  // namespace

// argv[1]: the fixture's folder, holding the display name or the reason to skip.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2)
        return 2;
    const std::filesystem::path dir = argv[1];
    std::string line;
    if (std::ifstream skip(dir / "skip"); skip && std::getline(skip, line)) {
        std::printf("SKIPPED: %s\n", line.c_str());
        return 77;
    }
    std::ifstream display(dir / "display");
    if (!std::getline(display, line))
        return 2;
    qputenv("DISPLAY", QByteArray::fromStdString(line));
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
