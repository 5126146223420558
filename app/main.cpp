#include "app/App.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "ui/Window1.h"

#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    App app(argc, argv);
    SignalLibrary signalLibrary;
    SystemUtcClock clock;
    std::unique_ptr<Window1> window;

    // The start-up runs inside the event loop, so that an error in it is
    // reported like any other and the program keeps running.
    QTimer::singleShot(0, &app, [&] {
        app.BuildNavAreas();
        app.ReadPrefs();
        window = std::make_unique<Window1>(signalLibrary, clock);
        try {
            window->Event_Open();
        } catch (...) {
            window->show();  // the window is visible even when its start-up fails
            throw;
        }
    });

    // The settings file is complete before the library is told to quit.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
        app.WritePrefs();
        try {
            signalLibrary.QuitSitorBStuff();
        } catch (const FunctionNotFound& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    });

    const int status = app.exec();
    window.reset();
    return status;
}
