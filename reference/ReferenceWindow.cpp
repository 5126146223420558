#include "reference/ReferenceWindow.h"

#include "settings/SettingsStore.h"
#include "ui/QuitWatch.h"

#include <QCloseEvent>

ReferenceWindow::ReferenceWindow(SettingsStore& settings, SavedFrameOf savedFrame, bool SettingsStore::*wasOpen,
                                 const QString& title, QWidget* parent)
    : QWidget(parent), settings_(settings), savedFrame_(savedFrame), wasOpen_(wasOpen) {
    watchForQuit();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowTitle(title);
}

bool ReferenceWindow::Event_CancelClose(bool quitting) {
    if (!quitting)
        settings_.*wasOpen_ = false;
    return false;
}

void ReferenceWindow::closeEvent(QCloseEvent* event) {
    if (Event_CancelClose(applicationIsQuitting())) {
        event->ignore();
        return;
    }
    event->accept();
    if (forgetWhenClosed_)
        forgetWhenClosed_();
}

void ReferenceWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    Event_Moved();
}

void ReferenceWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Event_Resized();
}

void ReferenceWindow::SetOurPositionFromSaved() {
    ::SetOurPositionFromSaved(*this, savedFrame_(settings_), didSetOurPositionFromSaved, TopEdgeRule::MoreThan40);
}

void ReferenceWindow::Event_Moved() { RecordOurPosition(*this, savedFrame_(settings_), didSetOurPositionFromSaved); }

void ReferenceWindow::Event_Resized() { RecordOurPosition(*this, savedFrame_(settings_), didSetOurPositionFromSaved); }
