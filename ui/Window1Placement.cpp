#include "ui/Window1.h"

#include "settings/SettingsStore.h"
#include "ui/WindowPlacement.h"

#include <QMoveEvent>
#include <QResizeEvent>

// The main window's saved frame.

void Window1::SetOurPositionFromSaved() {
    ::SetOurPositionFromSaved(*this, mainWindowSavedFrame(settings_), didSetOurPositionFromSaved_,
                              TopEdgeRule::AtLeast40);
}

void Window1::Event_Moved() {
    RecordOurPosition(*this, mainWindowSavedFrame(settings_), didSetOurPositionFromSaved_);
}

void Window1::Event_Resized() {
    // Every pane shows the end of its text after a resize, whatever auto-scroll says.
    for (int d = 0; d < numberDecoders(); ++d)
        tab(d).ScrollTextToEnd();
    RecordOurPosition(*this, mainWindowSavedFrame(settings_), didSetOurPositionFromSaved_);
}

void Window1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void Window1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Event_Resized();
}
