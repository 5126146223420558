#include "reference/WindowNavAreas.h"

#include "app/App.h"
#include "reference/NavAreaPicture.h"
#include "reference/QuitWatch.h"
#include "ui/Canvas.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// The open window; cleared when the window closes, so that the next request
// makes a new one even before the closed one is deleted.
QPointer<WindowNavAreas> openWindow;
}  // namespace

WindowNavAreas* WindowNavAreas::instance() {
    if (openWindow.isNull()) {
        auto* window = new WindowNavAreas(App::instance(), navAreaPicture());
        window->setAttribute(Qt::WA_DeleteOnClose);
        openWindow = window;
        window->Event_Open();
        window->show();
    }
    return openWindow;
}

WindowNavAreas::WindowNavAreas(SettingsStore& settings, NavAreaPicture& picture, QWidget* parent)
    : QWidget(parent), settings_(settings), picture_(picture) {
    watchForQuit();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowTitle(QStringLiteral("NAVAREA Map"));

    Canvas1 = new Canvas;
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Canvas1);
    Canvas1->setPaintHandler([this](QPainter& g) { Canvas1_Paint(g); });
}

WindowNavAreas::~WindowNavAreas() = default;

// The whole picture stretched over the whole canvas; without a picture the
// canvas stays empty and the next paint tries again.
void WindowNavAreas::Canvas1_Paint(QPainter& g) {
    const QImage& picture = picture_.picture();
    if (picture.isNull())
        return;
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(QPoint(0, 0), Canvas1->size()), picture, picture.rect());
}

void WindowNavAreas::Event_Open() { SetOurPositionFromSaved(); }

bool WindowNavAreas::Event_CancelClose(bool quitting) {
    if (!quitting)
        settings_.prefsMapWasOpen = false;
    return false;
}

void WindowNavAreas::closeEvent(QCloseEvent* event) {
    if (Event_CancelClose(applicationIsQuitting())) {
        event->ignore();
        return;
    }
    event->accept();
    if (openWindow == this)
        openWindow = nullptr;
}

void WindowNavAreas::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    Event_Moved();
}

void WindowNavAreas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Event_Resized();
}

void WindowNavAreas::SetOurPositionFromSaved() {
    ::SetOurPositionFromSaved(*this, mapWindowSavedFrame(settings_), didSetOurPositionFromSaved,
                              TopEdgeRule::MoreThan40);
}

void WindowNavAreas::Event_Moved() {
    RecordOurPosition(*this, mapWindowSavedFrame(settings_), didSetOurPositionFromSaved);
}

void WindowNavAreas::Event_Resized() {
    RecordOurPosition(*this, mapWindowSavedFrame(settings_), didSetOurPositionFromSaved);
}
