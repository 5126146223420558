#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class QWidget;
struct SettingsStore;

// The saved frame of each window: restored once when the window opens, and
// recorded from then on whenever the window moves or changes size.

// A frame in global screen coordinates (points, y growing downward).
struct WindowFrame {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool operator==(const WindowFrame&) const = default;
};

// The main window takes a saved top edge of 40 or more, the schedule and map
// windows only one of more than 40.
enum class TopEdgeRule { AtLeast40, MoreThan40 };

// What a restore changes in the window: each value is applied on its own.
struct FrameAssignments {
    std::optional<std::int64_t> left;
    std::optional<std::int64_t> top;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;

    bool operator==(const FrameAssignments&) const = default;
};

// The assignments for a saved frame, tested against the bounds of all the
// screens (whole screen areas); none when nothing is saved (a width or height
// of exactly 0).
std::optional<FrameAssignments> restoredFrame(const WindowFrame& saved, const std::vector<WindowFrame>& screens,
                                              TopEdgeRule rule);

// The four settings that hold one window's saved frame.
struct SavedFrameSettings {
    std::int64_t& left;
    std::int64_t& top;
    std::int64_t& width;
    std::int64_t& height;
};
SavedFrameSettings mainWindowSavedFrame(SettingsStore& settings);
SavedFrameSettings scheduleWindowSavedFrame(SettingsStore& settings);
SavedFrameSettings mapWindowSavedFrame(SettingsStore& settings);

// The widths of a window's outer frame around its content; top is the title bar.
struct FrameMargins {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
};

// The content frame, moved if need be so that its title bar lies on the
// available area (screen less panels) that holds the most of the window:
// not above its top, not below its bottom, and at least 100 points of it
// (or all of a narrower one) across. Unchanged when no area is given.
WindowFrame withTitleBarOnArea(const WindowFrame& content, const FrameMargins& margins,
                               const std::vector<WindowFrame>& areas);

// The window's frame: the corner and size of its content area. Restore and
// record use this same rectangle, so a frame comes back where it was
// whatever the window manager's frame around it measures.
WindowFrame frameOf(const QWidget& window);
// The whole area of each attached screen.
std::vector<WindowFrame> attachedScreens();

// Restores the saved frame against the attached screens, or stores the
// window's current frame when nothing is saved; then sets didSet.
void SetOurPositionFromSaved(QWidget& window, SavedFrameSettings saved, bool& didSet, TopEdgeRule rule);
// Stores the window's frame once the restore has run; after a rejected
// frame, only once the user has moved or resized the window.
void RecordOurPosition(const QWidget& window, SavedFrameSettings saved, bool didSet);
