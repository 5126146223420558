#include "ui/MouseWatch.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

class MouseWatch final : public QObject {
public:
    MouseWatch(QWidget& control, MouseHandlers handlers) : QObject(&control), handlers_(std::move(handlers)) {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter:
            if (handlers_.enter)
                handlers_.enter();
            break;
        case QEvent::Leave:
            if (handlers_.exit)
                handlers_.exit();
            break;
        case QEvent::Wheel:
            if (handlers_.wheel)
                return handlers_.wheel(*static_cast<QWheelEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
            if (handlers_.down) {
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                return handlers_.down(at.x(), at.y());
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MouseHandlers handlers_;
};

}  // namespace

void watchMouse(QWidget& control, MouseHandlers handlers) { new MouseWatch(control, std::move(handlers)); }
