#pragma once

#include <QMainWindow>

// The main window: one tab page per decoder plus the Setup page.
class Window1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Window1(QWidget* parent = nullptr);
};
