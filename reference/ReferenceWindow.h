#pragma once

#include "ui/WindowPlacement.h"

#include <QPointer>
#include <QWidget>

#include <functional>

struct SettingsStore;

// What the schedule and map windows share: a resizable window of 600 x 400
// whose frame is kept in its own four settings, that a close by the user
// marks closed (a close by a quit does not), and of which at most one of a
// kind is open.
class ReferenceWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 600;
    static constexpr int kDesignHeight = 400;

    bool didSetOurPositionFromSaved = false;

    bool Event_CancelClose(bool quitting);  // always false: the window closes
    void Event_Moved();
    void Event_Resized();
    void SetOurPositionFromSaved();

protected:
    using SavedFrameOf = SavedFrameSettings (*)(SettingsStore&);
    ReferenceWindow(SettingsStore& settings, SavedFrameOf savedFrame, bool SettingsStore::*wasOpen,
                    const QString& title, QWidget* parent);

    // The open window of its kind, or a new one from make(), opened and
    // shown. The slot is cleared when that window closes, so that the next
    // request makes a new one even before the closed one is deleted.
    template <class Window, class Make>
    static Window* openOne(QPointer<Window>& open, Make make) {
        if (open.isNull()) {
            Window* window = make();
            window->setAttribute(Qt::WA_DeleteOnClose);
            open = window;
            static_cast<ReferenceWindow*>(window)->forgetWhenClosed_ = [&open, window] {
                if (open == window)
                    open = nullptr;
            };
            window->Event_Open();
            window->show();
        }
        return open;
    }

    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    SettingsStore& settings_;

private:
    SavedFrameOf savedFrame_;
    bool SettingsStore::*wasOpen_;
    std::function<void()> forgetWhenClosed_;
};
