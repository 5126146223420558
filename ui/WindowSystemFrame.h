#pragma once

#include "ui/WindowPlacement.h"

#include <optional>

class QWidget;

// Where the window system holds a window's content area at this moment,
// asked of the X server itself. Qt's own copy follows the window manager's
// notices, and a program busy while the window manager places its window
// takes in the notice of that placement only after the window was first
// painted. Empty where there is no X server to ask or the window has no
// native window yet.
std::optional<WindowFrame> windowSystemFrame(const QWidget& window);
