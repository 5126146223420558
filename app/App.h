#pragma once

#include "app/SettingsStore.h"

#include <QApplication>

// The application object and single settings store. App::instance() is the
// global accessor.
class App : public QApplication, public SettingsStore {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    static App& instance();

    void BuildNavAreas();

    // Loads the settings file, or sets the first-start defaults when there is none.
    void ReadPrefs();
    // Saves the settings file; false when it could not be written.
    bool WritePrefs();
};
