#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A plain drawing surface whose painting and mouse-down are handled by its
// window. It takes no focus and fills no background of its own.
class Canvas : public QWidget {
    Q_OBJECT
public:
    using PaintHandler = std::function<void(QPainter&)>;
    // Returns true when it has handled the click.
    using MouseDownHandler = std::function<bool(int x, int y)>;

    explicit Canvas(QWidget* parent = nullptr);

    void setPaintHandler(PaintHandler handler) { paintHandler_ = std::move(handler); }
    void setMouseDownHandler(MouseDownHandler handler) { mouseDownHandler_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PaintHandler paintHandler_;
    MouseDownHandler mouseDownHandler_;
};
