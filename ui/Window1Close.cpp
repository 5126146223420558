#include "ui/Window1.h"

#include "ui/QuitWatch.h"

#include <QCloseEvent>
#include <QCoreApplication>

// The main window stays for the whole run. A close request from the window
// manager (the title bar's close button, Alt+F4) therefore quits the
// application the ordinary way: settings saved, the library stopped, logs
// closed. The close that the quit itself makes goes ahead.
void Window1::closeEvent(QCloseEvent* event) {
    if (applicationIsQuitting()) {
        event->accept();
        return;
    }
    event->ignore();
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
