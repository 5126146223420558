#pragma once

#include <functional>

class QWheelEvent;
class QWidget;

// The mouse events of a control that Qt reports as events rather than
// signals: entering, leaving, the wheel and a button press. A handler left
// empty lets its event go on; the others decide whether it is consumed.
struct MouseHandlers {
    std::function<void()> enter = {};
    std::function<void()> exit = {};
    std::function<bool(const QWheelEvent&)> wheel = {};  // true consumes the event
    std::function<bool(int x, int y)> down = {};    // true consumes the event
};

// Hands the control's mouse events to the handlers for as long as it lives.
void watchMouse(QWidget& control, MouseHandlers handlers);
