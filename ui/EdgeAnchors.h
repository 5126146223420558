#pragma once

#include <QRect>
#include <QSize>

// The window edges a control is locked to. A control locked to both edges
// of a direction stretches with the window; locked to the far edge only, it
// moves with it; otherwise it keeps its place.
struct EdgeLocks {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
};

inline constexpr EdgeLocks kLockLeftTopRight{true, true, true, false};
inline constexpr EdgeLocks kLockAllEdges{true, true, true, true};

// The frame of a control in a window of size `window`, when its frame was
// `reference` in a window of size `referenceWindow`. Sizes never go below 0.
QRect anchoredFrame(const QRect& reference, const QSize& referenceWindow, const QSize& window, EdgeLocks locks);
