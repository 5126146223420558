#include "app/App.h"
#include "app/GraphicalSession.h"
#include "app/QuitOnSignal.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "reference/WindowNavAreas.h"
#include "reference/WindowSked.h"
#include "ui/Window1.h"

#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Shows the window and brings it to the front.
void present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString noSession = missingGraphicalSessionLine(QProcessEnvironment::systemEnvironment(), arguments, xDisplayAnswers);
    if (!noSession.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noSession));
        return 1;
    }
    App app(argc, argv);
    SignalLibrary signalLibrary;
    std::unique_ptr<Window1> window;

    app.SetSignalLibrary(&signalLibrary);
    app.AddMenuHandlers();
    app.SetWindows({
        [](SettingsStore& settings) { present(WindowSked::instance(settings)); },
        [](SettingsStore& settings) { present(WindowNavAreas::instance(settings)); },
        [&](SettingsStore& settings, const ColourPicker& pickColour) {
            window = std::make_unique<Window1>(signalLibrary, systemUtcClock(), settings, pickColour);
            window->Event_Open();
            return window.get();
        },
    });

    // The start-up runs once the event loop does.
    QTimer::singleShot(0, &app, [&] { app.Event_Open(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { app.Event_CancelClose(); });
    QuitOnSignal quitOnSignal([&] { app.QuitBySignal(); });

    const int status = app.exec();
    window.reset();
    return status;
}
