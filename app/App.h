#pragma once

#include "app/AppDialogs.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QPointer>

#include <functional>

class SignalLibrary;
class SleepInhibitor;
class Window1;

// The windows that the start-up and the Edit menu open, each shown (and made
// when none is open) by its function over the application's settings, which
// the windows read and write.
struct AppWindows {
    std::function<void(SettingsStore& settings)> showScheduleWindow;
    std::function<void(SettingsStore& settings)> showMapWindow;
    // Makes and opens the main window; it picks colours with the picker given.
    std::function<Window1*(SettingsStore& settings, const ColourPicker& pickColour)> showMainWindow;
};

// The application object; it holds the single settings store, which it reads
// at start-up and writes at quit, and hands to the windows it opens.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // ---- What the start-up works with, given before it runs ----
    void SetWindows(AppWindows windows);
    // The library that the quit stops; none: nothing to stop.
    void SetSignalLibrary(SignalLibrary* library);
    void SetDialogs(AppDialogs dialogs);
    // Scheme, host and port of the version server.
    void SetVersionServerUrl(const QString& url);

    const SettingsStore& settings() const { return settings_; }

    void BuildNavAreas();

    // Loads the settings file, or sets the first-start defaults when there is none.
    void ReadPrefs();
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
    // Makes and opens the main window, the start-up's last window.
    void OpenMainWindow();
    void CheckForTheLatestVersion();
    // A quit asked for by SIGTERM, SIGINT or SIGHUP.
    void QuitBySignal();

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
    // Set by ReadPrefs when the settings file could not be read whole; shown
    // once in the main window's status bar at start.
    QString prefsDamagedNote;
    bool quittingBySignal = false;
    // The sleep lock taken at start-up, a child of this object.
    SleepInhibitor* SleepDisableHandle = nullptr;
    AppWindows windows;
    QPointer<Window1> mainWindow;
    SignalLibrary* signalLibrary = nullptr;
    AppDialogs dialogs = desktopDialogs();
    QString versionServerUrl;
};
