#include "ui/QuitWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

class QuitFilter : public QObject {
public:
    bool quitting = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && !quitting) {
            quitting = true;
            QTimer::singleShot(0, this, [this] { quitting = false; });
        }
        return false;
    }
};

QuitFilter* filter() {
    static QuitFilter* instance = [] {
        auto* f = new QuitFilter;
        f->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(f);
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, f,
                         [f] { f->quitting = true; });
        return f;
    }();
    return instance;
}

}  // namespace

void watchForQuit() { filter(); }

bool applicationIsQuitting() { return filter()->quitting || QCoreApplication::closingDown(); }
