/*
 * Tests window placement in two layers. The first is the pure rules: restoredFrame decides which
 * parts of a saved frame may be applied given the screens and a top-edge rule, and
 * withTitleBarOnArea shifts a content frame so its title bar stays reachable. The second is the
 * glue over a SettingsStore: SetOurPositionFromSaved applies a saved frame and sets the caller's
 * didSet flag, and RecordOurPosition writes the window's frame back only once that flag is set.
 * The fixture's main window shows restore at open, recording on move and resize, and scrolling of
 * the decode pane on resize.
 */
#include "WindowFixture.h"

#include "ui/DecodeTextArea.h"
#include "ui/WindowPlacement.h"

#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

// googletest calls this to print a WindowFrame in failure messages, as (left, top, width x
// height).
void PrintTo(const WindowFrame& f, std::ostream* os) {
    *os << '(' << f.left << ", " << f.top << ", " << f.width << " x " << f.height << ')';
}

namespace {

using Screens = std::vector<WindowFrame>;
using A = FrameAssignments;
// The main window's rule accepts a top edge of exactly 40, while the other windows' rule needs at
// least 41.
constexpr auto kMain = TopEdgeRule::AtLeast40;
constexpr auto kOther = TopEdgeRule::MoreThan40;

const Screens kOneScreen = {{0, 0, 1440, 900}};

// A zero width or height means nothing was saved and gives nullopt. A frame outside the screens
// gives an empty assignment, and fields that fail their own rule stay unset. On the 1440 x 900
// screen, a saved left edge from -100 to 1340 and a top edge from -100 to 800 pass the bounds. A
// width and height of 100 are left unset, while 101 by 101 is kept.
TEST(WindowPlacement, RestoreTable) {
    const struct {
        const char* what;
        WindowFrame saved;
        Screens screens;
        TopEdgeRule rule;
        std::optional<A> expected;
    } cases[] = {
        {"nothing saved", {0, 0, 0, 0}, kOneScreen, kMain, std::nullopt},
        {"width without height", {50, 60, 500, 0}, kOneScreen, kMain, std::nullopt},
        {"height without width", {50, 60, 0, 400}, kOneScreen, kMain, std::nullopt},
        {"whole frame", {50, 60, 500, 400}, kOneScreen, kMain, A{50, 60, 500, 400}},
        {"left 1340 inside", {1340, 60, 500, 400}, kOneScreen, kMain, A{1340, 60, 500, 400}},
        {"left 1341 outside", {1341, 60, 500, 400}, kOneScreen, kMain, A{}},
        {"left -100 inside", {-100, 60, 500, 400}, kOneScreen, kMain, A{-100, 60, 500, 400}},
        {"left -101 outside", {-101, 60, 500, 400}, kOneScreen, kMain, A{}},
        {"top 800 inside", {50, 800, 500, 400}, kOneScreen, kMain, A{50, 800, 500, 400}},
        {"top 801 outside", {50, 801, 500, 400}, kOneScreen, kMain, A{}},
        {"top -100 passes bounds, not top rule", {50, -100, 500, 400}, kOneScreen, kMain, A{50, {}, 500, 400}},
        {"top -101 outside", {50, -101, 500, 400}, kOneScreen, kMain, A{}},
        {"top 40 main", {50, 40, 500, 400}, kOneScreen, kMain, A{50, 40, 500, 400}},
        {"top 40 other", {50, 40, 500, 400}, kOneScreen, kOther, A{50, {}, 500, 400}},
        {"top 41 other", {50, 41, 500, 400}, kOneScreen, kOther, A{50, 41, 500, 400}},
        {"top 39 main", {50, 39, 500, 400}, kOneScreen, kMain, A{50, {}, 500, 400}},
        {"small width and height", {50, 60, 100, 100}, kOneScreen, kMain, A{50, 60, {}, {}}},
        {"101 by 101", {50, 60, 101, 101}, kOneScreen, kMain, A{50, 60, 101, 101}},
        {"negative size counts as saved", {50, 60, -5, -7}, kOneScreen, kMain, A{50, 60, {}, {}}},
        {"screen on the left", {-1500, 60, 500, 400}, {{0, 0, 1440, 900}, {-1920, 0, 1920, 1080}}, kMain,
         A{-1500, 60, 500, 400}},
        {"screen above: top not applied", {50, -500, 500, 400}, {{0, 0, 1440, 900}, {0, -1080, 1920, 1080}}, kMain,
         A{50, {}, 500, 400}},
        {"detached screen", {2000, 60, 500, 400}, kOneScreen, kMain, A{}},
        {"no screens: bounds hold 0,0", {-100, -100, 500, 400}, {}, kMain, A{-100, {}, 500, 400}},
    };
    // The optional comparison keeps "nothing saved" (nullopt) distinct from "rejected" (an empty
    // assignment).
    for (const auto& c : cases)
        EXPECT_EQ(restoredFrame(c.saved, c.screens, c.rule), c.expected) << c.what;
}

// The margins give a 20-point title bar and 1-point side edges. For example, a content left edge
// of -700 moves to -401, so the outer frame runs from -402 to 100, leaving 100 points on the area.
// A content top above area top + 20 is pushed down to it, and a top below the area's bottom is
// raised to the bottom.
TEST(WindowPlacement, TitleBarIsKeptOnTheAvailableArea) {
    const FrameMargins frame{1, 20, 1, 1};
    const Screens withTopPanel = {{0, 30, 1440, 870}};
    const Screens twoScreens = {{0, 0, 1440, 900}, {-1920, 0, 1920, 1080}};
    const struct {
        const char* what;
        WindowFrame content;
        Screens areas;
        WindowFrame expected;
    } cases[] = {
        {"on the area", {300, 300, 500, 400}, kOneScreen, {300, 300, 500, 400}},
        {"title bar exactly at the top", {300, 20, 500, 400}, kOneScreen, {300, 20, 500, 400}},
        {"title bar above the screen", {300, 10, 500, 400}, kOneScreen, {300, 20, 500, 400}},
        {"title bar under a top panel", {300, 40, 500, 400}, withTopPanel, {300, 50, 500, 400}},
        {"title bar below the bottom", {300, 950, 500, 400}, kOneScreen, {300, 900, 500, 400}},
        {"title bar ending at the bottom", {300, 900, 500, 400}, kOneScreen, {300, 900, 500, 400}},
        {"left edge -100 keeps plenty on the area", {-100, 300, 500, 400}, kOneScreen, {-100, 300, 500, 400}},
        {"left edge 1340 keeps 100 points", {1340, 300, 500, 400}, kOneScreen, {1340, 300, 500, 400}},
        {"off to the left", {-700, 300, 500, 400}, kOneScreen, {-401, 300, 500, 400}},
        {"off to the right", {1400, 300, 500, 400}, kOneScreen, {1341, 300, 500, 400}},
        {"narrow window all on the area", {-200, 300, 64, 400}, kOneScreen, {1, 300, 64, 400}},
        {"on the screen to the left", {-1500, 10, 500, 400}, twoScreens, {-1500, 20, 500, 400}},
        {"on no area: the first one", {3000, 300, 500, 400}, twoScreens, {1341, 300, 500, 400}},
        {"no areas known", {300, -50, 500, 400}, {}, {300, -50, 500, 400}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withTitleBarOnArea(c.content, frame, c.areas), c.expected) << c.what;
}

// The fixture supplies the settings store and opens the numbered windows used below.
class WindowPlacementGlue : public WindowFixture {};

TEST_F(WindowPlacementGlue, NothingSavedStoresTheCurrentFrameAndRecordsFromThenOn) {
    QWidget window;
    window.setGeometry(120, 130, 300, 200);
    SettingsStore& s = settings();
    s.skedSavedXPos = 77;  // a left edge without a size counts as nothing saved
    bool didSet = false;

    // didSet is still false, so recording must not write over the stored left edge.
    RecordOurPosition(window, scheduleWindowSavedFrame(s), didSet);
    EXPECT_EQ(s.skedSavedXPos, 77);  // nothing is recorded before the restore

    // With nothing saved, the restore marks didSet, stores the window's current frame as the saved
    // one, and leaves the window where it is.
    SetOurPositionFromSaved(window, scheduleWindowSavedFrame(s), didSet, TopEdgeRule::MoreThan40);
    EXPECT_TRUE(didSet);
    EXPECT_EQ(WindowFrame({s.skedSavedXPos, s.skedSavedYPos, s.skedSavedWidth, s.skedSavedHeight}),
              frameOf(window));
    EXPECT_EQ(frameOf(window), WindowFrame({120, 130, 300, 200}));  // not moved

    window.setGeometry(140, 150, 320, 220);
    // Now that didSet is true, each recording replaces all four stored values.
    RecordOurPosition(window, scheduleWindowSavedFrame(s), didSet);
    EXPECT_EQ(WindowFrame({s.skedSavedXPos, s.skedSavedYPos, s.skedSavedWidth, s.skedSavedHeight}),
              WindowFrame({140, 150, 320, 220}));
    EXPECT_EQ(s.mapSavedWidth, 0);  // each window has its own set
}

// The left edge 100000 lies off every screen. The restore still marks didSet, but it neither moves
// the window nor rewrites the stored frame.
TEST_F(WindowPlacementGlue, ARejectedFrameLeavesWindowAndSettingsAlone) {
    QWidget window;
    window.setGeometry(120, 130, 300, 200);
    SettingsStore& s = settings();
    s.mapSavedXPos = 100000;
    s.mapSavedYPos = 60;
    s.mapSavedWidth = 500;
    s.mapSavedHeight = 400;
    bool didSet = false;
    // didSet is set even when restoredFrame rejects the frame, so later recordings can begin.
    SetOurPositionFromSaved(window, mapWindowSavedFrame(s), didSet, TopEdgeRule::MoreThan40);
    EXPECT_TRUE(didSet);
    EXPECT_EQ(frameOf(window), WindowFrame({120, 130, 300, 200}));
    EXPECT_EQ(WindowFrame({s.mapSavedXPos, s.mapSavedYPos, s.mapSavedWidth, s.mapSavedHeight}),
              WindowFrame({100000, 60, 500, 400}));
}

TEST_F(WindowPlacementGlue, MainWindowRestoresItsFrameAndRecordsMoves) {
    SettingsStore& s = settings();
    s.savedXPos = 30;
    s.savedYPos = 40;
    s.savedWidth = 700;
    s.savedHeight = 450;
    // Opening the window runs its restore from the four saved values set above.
    Window1& w = openWindow(1);
    EXPECT_TRUE(w.didSetOurPositionFromSaved());
    // The window is already shown: the window system places its frame and reports back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frameOf(w) == WindowFrame({30, 40, 700, 450}); }, 5000));

    // Moving places the outer frame; the content area that moved with it is recorded.
    w.move(w.frameGeometry().topLeft() + QPoint(5, 5));
    // Processing events delivers the move to the window, whose handler records the content frame.
    QApplication::processEvents();
    EXPECT_EQ(WindowFrame({s.savedXPos, s.savedYPos, s.savedWidth, s.savedHeight}), WindowFrame({35, 45, 700, 450}));
    // A resize is recorded in the same way, changing only the stored width and height.
    w.resize(710, 460);
    QApplication::processEvents();
    EXPECT_EQ(WindowFrame({s.savedXPos, s.savedYPos, s.savedWidth, s.savedHeight}), WindowFrame({35, 45, 710, 460}));
}

TEST_F(WindowPlacementGlue, ResizingTheMainWindowScrollsThePaneToItsEnd) {
    // Auto-scroll is turned off so that any scroll to the end can only come from the resize
    // handling.
    settings().prefsAutoScrollMessagesWindows = false;
    Window1& w = openWindow(1);
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("line %1\n").arg(i);
    w.tab(0).controls().TextAreaDecode->setPlainText(lines);
    // Events must be processed so the text layout sets the scroll bar's range before it is reset
    // to the top.
    QApplication::processEvents();
    const QScrollBar* bar = w.tab(0).controls().TextAreaDecode->verticalScrollBar();
    w.tab(0).controls().TextAreaDecode->verticalScrollBar()->setValue(0);
    w.resize(w.width() + 10, w.height() + 10);
    QApplication::processEvents();
    // A positive maximum proves the text overflows, so landing on the maximum really is a scroll.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    // Moving does not scroll.
    w.tab(0).controls().TextAreaDecode->verticalScrollBar()->setValue(0);
    // A move that is not a resize must leave the pane's scroll position where it was.
    w.move(w.x() + 5, w.y() + 5);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
}

}  // namespace
