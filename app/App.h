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
};
