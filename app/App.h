#pragma once

#include "app/SettingsStore.h"

#include <QApplication>
#include <QSet>

#include <functional>

class QTextEdit;

// The application object and single settings store. App::instance() is the
// global accessor.
class App : public QApplication, public SettingsStore {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // Shows a tooltip near the mouse pointer unless tooltips are switched off.
    void MyShowToolTip(const QString& text) const;
    // Scrolls a text area so that it shows the end of its text.
    void ScrollTextAreaToEnd(QTextEdit* area) const;

    // An error that reaches the event loop ends the event it came from, is
    // shown to the user once per distinct message, and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;
    void ReportUnhandledError(const QString& message);
    // Shows a reported error; a non-modal message box unless replaced.
    std::function<void(const QString&)> unhandledErrorPresenter;

    static App& instance();

    void BuildNavAreas();

    // Loads the settings file, or sets the first-start defaults when there is none.
    void ReadPrefs();
    // Saves the settings file; false when it could not be written.
    bool WritePrefs();

private:
    QSet<QString> reportedErrors_;
};
