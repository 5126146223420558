#include "reference/WindowNavAreas.h"

#include "reference/NavAreaPicture.h"
#include "settings/SettingsStore.h"
#include "ui/Canvas.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

WindowNavAreas* WindowNavAreas::instance(SettingsStore& settings) {
    static QPointer<WindowNavAreas> openWindow;
    return openOne(openWindow, [&settings] { return new WindowNavAreas(settings, navAreaPicture()); });
}

WindowNavAreas::WindowNavAreas(SettingsStore& settings, NavAreaPicture& picture, QWidget* parent)
    : ReferenceWindow(settings, mapWindowSavedFrame, &SettingsStore::prefsMapWasOpen, QStringLiteral("NAVAREA Map"),
                      parent),
      picture_(picture) {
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
