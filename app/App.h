#pragma once

#include "app/AppDialogs.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QPointer>

#include <functional>
#include <memory>

class QTextEdit;
class SignalLibrary;
class SleepInhibitor;
class Window1;

// The windows that the start-up and the Edit menu open, each shown (and made
// when none is open) by its function.
struct AppWindows {
    std::function<void()> showScheduleWindow;
    std::function<void()> showMapWindow;
    std::function<void()> showMainWindow;
};

// The application object; it holds the single settings store, which it reads
// at start-up and writes at quit. App::instance() is the global accessor.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // Shows a tooltip near the mouse pointer unless tooltips are switched off.
    void MyShowToolTip(const QString& text) const;
    // Scrolls a text area so that it shows the end of its text.
    void ScrollTextAreaToEnd(QTextEdit* area) const;

    static App& instance();

    // The settings every window reads and writes.
    SettingsStore& settings() { return settings_; }
    const SettingsStore& settings() const { return settings_; }

    void BuildNavAreas();

    // Loads the settings file, or sets the first-start defaults when there is none.
    void ReadPrefs();
    // Set by ReadPrefs when the settings file could not be read whole; shown
    // once in the main window's status bar at start.
    QString prefsDamagedNote;
    // Saves the settings file; when it cannot be written, tells the user why
    // (on standard error for a quit by a signal, which has no one to answer
    // a dialog) and returns false.
    bool WritePrefs();

    // ---- Start-up and quit (AppLifecycle.cpp) ----
    QString ShortVersion() const;
    // The start-up: settings, logging folder, update check, sleep lock, then
    // the windows, the main window last.
    void Event_Open();
    // The quit: the settings file is complete before the signal library
    // stops. Returns false: the quit goes on.
    bool Event_CancelClose();
    void CheckForTheLatestVersion();
    // A quit asked for by SIGTERM, SIGINT or SIGHUP.
    void QuitBySignal();
    bool quittingBySignal = false;
    // The sleep lock taken at start-up.
    std::shared_ptr<SleepInhibitor> SleepDisableHandle;

    AppWindows windows;
    QPointer<Window1> mainWindow;
    SignalLibrary* signalLibrary = nullptr;
    AppDialogs dialogs = desktopDialogs();
    QString versionServerUrl;  // scheme, host and port of the version server

    // ---- Menu commands (AppMenuCommands.cpp); true = handled ----
    // Binds the ten commands below to their menu items by name.
    void AddMenuHandlers();
    bool EditSetTextColor_Action();
    bool EditSetStartCodeColor_Action();
    bool EditSetEndCodeColor_Action();
    bool EditSetTextBackgroundColor_Action();
    bool EditAutoScrollMessagesWindows_Action();
    bool EditSetGraphColor_Action();
    bool EditSetGraphBackgroundColor_Action();
    bool EditAboutKestrun_Action();
    bool EditScheduleWindow_Action();
    bool EditNAV_Action();

private:
    // Opens the colour picker at the colour; true when a colour was stored.
    bool ChooseColour(Colour& colour, const QString& prompt);
    void RestoreLoggingDirectory();

    SettingsStore settings_;
};
