#pragma once

#include <QWidget>

class Canvas;
class NavAreaPicture;
class QPainter;
struct SettingsStore;

// The NAVAREA map window: the map picture stretched over the whole window.
// There is at most one; instance() makes it (opened and shown) when none is
// open, and closing it discards it.
class WindowNavAreas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 600;
    static constexpr int kDesignHeight = 400;

    // The open window, or a new one over the application's settings and the
    // shipped map picture.
    static WindowNavAreas* instance();

    // A window over the given settings and picture; it runs no handler until
    // Event_Open is called.
    WindowNavAreas(SettingsStore& settings, NavAreaPicture& picture, QWidget* parent = nullptr);
    ~WindowNavAreas() override;

    bool didSetOurPositionFromSaved = false;

    Canvas* Canvas1 = nullptr;

    void Canvas1_Paint(QPainter& g);
    void Event_Open();
    bool Event_CancelClose(bool quitting);  // always false: the window closes
    void Event_Moved();
    void Event_Resized();
    void SetOurPositionFromSaved();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SettingsStore& settings_;
    NavAreaPicture& picture_;
};
