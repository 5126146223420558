#include "ui/WindowPlacement.h"

#include "settings/SettingsStore.h"
#include "ui/WindowSystemFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

constexpr std::int64_t kRejected = -99999;
constexpr std::int64_t kCornerMargin = 100;
constexpr std::int64_t kMinimumSize = 100;
constexpr std::int64_t kTopEdgeLimit = 40;
constexpr std::int64_t kTitleBarGrip = 100;

std::int64_t overlap(std::int64_t start1, std::int64_t end1, std::int64_t start2, std::int64_t end2) {
    return std::max<std::int64_t>(0, std::min(end1, end2) - std::max(start1, start2));
}

WindowFrame frameOfRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

// Each attached screen's whole area, or with `available` the part that panels leave free.
std::vector<WindowFrame> screenAreas(bool available) {
    std::vector<WindowFrame> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(frameOfRect(available ? screen->availableGeometry() : screen->geometry()));
    return areas;
}

std::vector<WindowFrame> availableAreas() {
    return screenAreas(true);
}

// The frame the window manager drew around the window, as the window system
// reports it now; empty before the window is framed.
QMargins drawnFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

bool isFramed(const QWidget& window) { return !drawnFrame(window).isNull(); }

// The drawn frame; before there is one, a title bar of the height the style gives one.
FrameMargins frameMarginsOf(const QWidget& window) {
    if (const QMargins drawn = drawnFrame(window); !drawn.isNull())
        return {drawn.left(), drawn.top(), drawn.right(), drawn.bottom()};
    return {0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 0, 0};
}

void placeContent(QWidget& window, const WindowFrame& content) {
    window.setGeometry(int(content.left), int(content.top), int(content.width), int(content.height));
}

// A window placed before the window manager framed it had its title bar
// kept on the area with an estimated height, and a busy window manager may
// have framed it at a place of its own before it took the request. Once the
// real frame is known, the place asked for is checked once more against it
// and asked for again wherever the window stands elsewhere.
class TitleBarCheckOnceFramed final : public QObject {
public:
    TitleBarCheckOnceFramed(QWidget& window, const WindowFrame& requested, const WindowFrame& placed)
        : QObject(&window), window_(window), requested_(requested), placed_(placed) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Move && type != QEvent::Resize && type != QEvent::Paint) || !isFramed(window_))
            return false;
        window_.removeEventFilter(this);
        deleteLater();
        // The size asked for, not the widget's: the event that shows the frame
        // can still carry the size the window was mapped with.
        const WindowFrame corrected = withTitleBarOnArea(requested_, frameMarginsOf(window_), availableAreas());
        if (corrected != placed_ || frameOf(window_) != corrected)
            placeContent(window_, corrected);
        return false;
    }

private:
    QWidget& window_;
    WindowFrame requested_;
    WindowFrame placed_;
};

// Kept on a window whose saved frame was rejected (a frame from a screen that
// is no longer attached): the saved frame stays until the user moves or
// resizes the window, so that it comes back once that screen does. The
// window manager's placement does not count: the frame the window opened
// with is where the window system holds it when the window is first painted,
// however late the notice of that placement reaches the window, and events
// that leave the window there do not count either.
class RejectedFrameKeeper final : public QObject {
public:
    explicit RejectedFrameKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !opening_) {
            opening_ = windowSystemFrame(window_).value_or(frameOf(window_));
            window_.removeEventFilter(this);
        }
        return false;
    }

    bool userChangedTheFrame() const { return opening_ && frameOf(window_) != *opening_; }

    static RejectedFrameKeeper* of(const QWidget& window) {
        for (QObject* child : window.children())
            if (auto* keeper = dynamic_cast<RejectedFrameKeeper*>(child))
                return keeper;
        return nullptr;
    }

private:
    QWidget& window_;
    std::optional<WindowFrame> opening_;
};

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

WindowFrame withTitleBarOnArea(const WindowFrame& content, const FrameMargins& margins,
                               const std::vector<WindowFrame>& areas) {
    if (areas.empty())
        return content;
    WindowFrame outer{content.left - margins.left, content.top - margins.top,
                      content.width + margins.left + margins.right, content.height + margins.top + margins.bottom};
    // The area holding the most of the window; the first (primary) when none holds any.
    const WindowFrame* area = &areas.front();
    std::int64_t most = 0;
    for (const WindowFrame& candidate : areas) {
        const std::int64_t held =
            overlap(outer.left, outer.left + outer.width, candidate.left, candidate.left + candidate.width) *
            overlap(outer.top, outer.top + outer.height, candidate.top, candidate.top + candidate.height);
        if (held > most) {
            most = held;
            area = &candidate;
        }
    }
    if (outer.top < area->top)
        outer.top = area->top;
    else if (outer.top + margins.top > area->top + area->height)
        outer.top = area->top + area->height - margins.top;
    const std::int64_t grip = std::min(kTitleBarGrip, outer.width);
    if (outer.left + outer.width < area->left + grip)
        outer.left = area->left + grip - outer.width;
    else if (outer.left > area->left + area->width - grip)
        outer.left = area->left + area->width - grip;
    return {outer.left + margins.left, outer.top + margins.top, content.width, content.height};
}

WindowFrame frameOf(const QWidget& window) {
    return frameOfRect(window.geometry());
}

std::vector<WindowFrame> attachedScreens() {
    return screenAreas(false);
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
    if (*apply == FrameAssignments{}) {
        new RejectedFrameKeeper(window);
        didSet = true;
        return;
    }
    WindowFrame target = frameOf(window);
    if (apply->left)
        target.left = *apply->left;
    if (apply->top)
        target.top = *apply->top;
    if (apply->width)
        target.width = *apply->width;
    if (apply->height)
        target.height = *apply->height;
    // The content area is placed as a whole, so the window system puts it
    // exactly there whether or not the window manager has framed it yet.
    if (apply->left || apply->top) {
        const WindowFrame placed = withTitleBarOnArea(target, frameMarginsOf(window), availableAreas());
        placeContent(window, placed);
        if (!isFramed(window))
            new TitleBarCheckOnceFramed(window, target, placed);
    } else if (apply->width || apply->height) {
        window.resize(int(target.width), int(target.height));
    }
    didSet = true;
}

void RecordOurPosition(const QWidget& window, SavedFrameSettings saved, bool didSet) {
    if (!didSet)
        return;
    if (RejectedFrameKeeper* keeper = RejectedFrameKeeper::of(window)) {
        if (!keeper->userChangedTheFrame())
            return;
        delete keeper;
    }
    const WindowFrame current = frameOf(window);
    saved.width = current.width;
    saved.height = current.height;
    saved.left = current.left;
    saved.top = current.top;
}
