/*
 * Sets up the application's identity and keeps the one settings store, reading it from the
 * preferences folder and writing it back. ReadPrefs keeps a note when the file could not be opened
 * or was damaged and prints it on standard error. WritePrefs reports a failed save through the
 * dialogs or on standard error. The setters hand in the windows, library, dialogs and server
 * address before the start-up uses them.
 */
#include "app/App.h"

#include "app/AppIcon.h"
#include "app/AppId.h"
#include "app/NavAreas.h"
#include "app/ProductAddresses.h"
#include "app/Version.h"
#include "settings/PrefsFile.h"

#include <QMessageBox>

#include <cstdio>

App::App(int& argc, char** argv) : QApplication(argc, argv), versionServerUrl(QLatin1String(kVersionServerUrl)) {
    setApplicationName(QStringLiteral("Kestrun"));
    setApplicationVersion(QLatin1String(kKestrunVersion));
    // Ties the windows to the desktop entry: docks group them with its
    // launcher, and a Wayland compositor finds its icon through it.
    setDesktopFileName(QLatin1String(kKestrunAppId));
    setWindowIcon(appIcon());
}

App::~App() = default;

void App::SetWindows(AppWindows windows) { this->windows = std::move(windows); }

void App::SetSignalLibrary(SignalLibrary* library) { signalLibrary = library; }

void App::SetDialogs(AppDialogs dialogs) { this->dialogs = std::move(dialogs); }

void App::SetVersionServerUrl(const QString& url) { versionServerUrl = url; }

void App::BuildNavAreas() {
    settings_.navAreas = navAreaLabels();
}

void App::ReadPrefs() {
    PrefsDamagedCopy copy;
    const PrefsReadOutcome outcome = readPrefsFile(prefsFolderPath(), settings_, &copy);
    // Cleared first, so a later read that succeeds leaves no old note for the status bar.
    prefsDamagedNote.clear();
    if (outcome != PrefsReadOutcome::CouldNotOpen && outcome != PrefsReadOutcome::Damaged)
        return;
    prefsDamagedNote = prefsDamagedText(outcome, copy);
    std::fprintf(stderr, "%s\n", qPrintable(prefsDamagedNote));
    // A damaged file gets only the note; one that could not be opened also gets a modal box, shown
    // before any window opens.
    if (outcome == PrefsReadOutcome::CouldNotOpen) {
        QMessageBox box;
        box.setText(QStringLiteral("Could not open settings"));
        box.exec();
    }
}

bool App::WritePrefs() {
    QString reason;
    if (writePrefsFile(prefsFolderPath(), settings_, &reason) == PrefsWriteOutcome::Written)
        return true;
    const QString message = QStringLiteral("Could not save settings: ") + reason;
    // Standard error also serves when no showMessage was given, since calling an empty
    // std::function throws.
    if (quittingBySignal || !dialogs.showMessage)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    else
        dialogs.showMessage(message);
    return false;
}
