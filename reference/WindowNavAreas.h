#pragma once

#include "reference/ReferenceWindow.h"

class Canvas;
class NavAreaPicture;
class QPainter;
struct SettingsStore;

// The NAVAREA map window: the map picture stretched over the whole window.
// There is at most one; instance() makes it (opened and shown) when none is
// open, and closing it discards it.
class WindowNavAreas : public ReferenceWindow {
    Q_OBJECT
public:
    // The open window, or a new one over the application's settings and the
    // shipped map picture.
    static WindowNavAreas* instance(SettingsStore& settings);

    // A window over the given settings and picture; it runs no handler until
    // Event_Open is called.
    WindowNavAreas(SettingsStore& settings, NavAreaPicture& picture, QWidget* parent = nullptr);
    ~WindowNavAreas() override;

    Canvas* Canvas1 = nullptr;

    void Canvas1_Paint(QPainter& g);
    void Event_Open();

private:
    NavAreaPicture& picture_;
};
