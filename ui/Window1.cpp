#include "ui/Window1.h"

Window1::Window1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Kestrun"));
}
