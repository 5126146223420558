#include "ui/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Canvas::paintEvent(QPaintEvent*) {
    if (!paintHandler_)
        return;
    QPainter painter(this);
    paintHandler_(painter);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (mouseDownHandler_ && mouseDownHandler_(at.x(), at.y()))
        event->accept();
    else
        QWidget::mousePressEvent(event);
}
