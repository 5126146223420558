#include "ui/WindowPlacement.h"

#include "app/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

constexpr std::int64_t kRejected = -99999;
constexpr std::int64_t kCornerMargin = 100;
constexpr std::int64_t kMinimumSize = 100;
constexpr std::int64_t kTopEdgeLimit = 40;

}  // namespace

std::optional<FrameAssignments> restoredFrame(const WindowFrame& saved, const std::vector<WindowFrame>& screens,
                                              TopEdgeRule rule) {
    if (saved.width == 0 || saved.height == 0)
        return std::nullopt;

    // The bounds of all screens, always holding the point 0,0.
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    for (const WindowFrame& screen : screens) {
        left = std::min(left, screen.left);
        top = std::min(top, screen.top);
        right = std::max(right, screen.left + screen.width);
        bottom = std::max(bottom, screen.top + screen.height);
    }

    // The top-left corner may lie up to 100 points beyond the left and top
    // bounds but must lie at least 100 points inside the right and bottom ones.
    WindowFrame frame = saved;
    const bool outside = frame.left > right - kCornerMargin || frame.left < left - kCornerMargin ||
                         frame.top > bottom - kCornerMargin || frame.top < top - kCornerMargin;
    if (outside)
        frame = {kRejected, kRejected, kRejected, kRejected};

    FrameAssignments result;
    if (frame.left > kRejected)
        result.left = frame.left;
    if (rule == TopEdgeRule::AtLeast40 ? frame.top >= kTopEdgeLimit : frame.top > kTopEdgeLimit)
        result.top = frame.top;
    if (frame.width > kMinimumSize)
        result.width = frame.width;
    if (frame.height > kMinimumSize)
        result.height = frame.height;
    return result;
}

SavedFrameSettings mainWindowSavedFrame(SettingsStore& s) {
    return {s.savedXPos, s.savedYPos, s.savedWidth, s.savedHeight};
}

SavedFrameSettings scheduleWindowSavedFrame(SettingsStore& s) {
    return {s.skedSavedXPos, s.skedSavedYPos, s.skedSavedWidth, s.skedSavedHeight};
}

SavedFrameSettings mapWindowSavedFrame(SettingsStore& s) {
    return {s.mapSavedXPos, s.mapSavedYPos, s.mapSavedWidth, s.mapSavedHeight};
}

WindowFrame frameOf(const QWidget& window) {
    return {window.x(), window.y(), window.width(), window.height()};
}

std::vector<WindowFrame> attachedScreens() {
    std::vector<WindowFrame> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        screens.push_back({area.left(), area.top(), area.width(), area.height()});
    }
    return screens;
}

// Places the outer frame's corner. A window not yet shown takes the corner
// as its frame position; one already shown but not yet framed by the window
// manager would take it as its content's corner (Qt does not know the frame
// yet), and the window would open one title bar lower and creep up at every
// restart, so the corner is handed to the window system as a frame position.
void MoveFrame(QWidget& window, QPoint corner) {
    if (QWindow* handle = window.windowHandle(); handle != nullptr && window.testAttribute(Qt::WA_WState_Created))
        handle->setFramePosition(corner);
    else
        window.move(corner);
}

void SetOurPositionFromSaved(QWidget& window, SavedFrameSettings saved, bool& didSet, TopEdgeRule rule) {
    const WindowFrame stored{saved.left, saved.top, saved.width, saved.height};
    const std::optional<FrameAssignments> apply = restoredFrame(stored, attachedScreens(), rule);
    if (!apply) {
        const WindowFrame current = frameOf(window);
        saved.left = current.left;
        saved.top = current.top;
        saved.width = current.width;
        saved.height = current.height;
        didSet = true;
        return;
    }
    if (apply->left || apply->top)
        MoveFrame(window, QPoint(apply->left ? int(*apply->left) : window.x(), apply->top ? int(*apply->top) : window.y()));
    if (apply->width)
        window.resize(int(*apply->width), window.height());
    if (apply->height)
        window.resize(window.width(), int(*apply->height));
    didSet = true;
}

void RecordOurPosition(const QWidget& window, SavedFrameSettings saved, bool didSet) {
    if (!didSet)
        return;
    const WindowFrame current = frameOf(window);
    saved.width = current.width;
    saved.height = current.height;
    saved.left = current.left;
    saved.top = current.top;
}
