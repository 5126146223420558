#include "app/App.h"

#include "app/ProductAddresses.h"
#include "app/SleepInhibitor.h"
#include "app/VersionCheck.h"
#include "decoding/SignalLibrary.h"
#include "ui/Window1.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include <cstdio>

namespace {

constexpr int kProgramNumber = 1530;
constexpr qsizetype kShortestLoggingPath = 3;

}  // namespace

QString App::ShortVersion() const { return applicationVersion(); }

void App::Event_Open() {
    settings_.wavType = FileType{QStringLiteral("WAV File (*.wav)")};
    BuildNavAreas();
    ReadPrefs();
    RestoreLoggingDirectory();
    if (!settings_.noUpdateCheck)
        CheckForTheLatestVersion();
    // Held for the whole run: the system does not sleep while decoders listen.
    if (!SleepDisableHandle)
        SleepDisableHandle = new SleepInhibitor(QDBusConnection::systemBus(), QStringLiteral("Sync running"), this);
    if (settings_.prefsSkedWasOpen && windows.showScheduleWindow)
        windows.showScheduleWindow(settings_);
    if (settings_.prefsMapWasOpen && windows.showMapWindow)
        windows.showMapWindow(settings_);
    OpenMainWindow();
    // The main window comes up in front of the reference windows and takes
    // the focus. Shown windows are activated once the window system has
    // mapped them, in the order they were shown, so this request comes last.
    if (mainWindow) {
        mainWindow->raise();
        mainWindow->activateWindow();
    }
    if (mainWindow && !prefsDamagedNote.isEmpty())
        mainWindow->statusBar()->showMessage(prefsDamagedNote);
    // A library that cannot be used is said once, over the open window.
    if (signalLibrary != nullptr && !signalLibrary->fileProblem().isEmpty())
        dialogs.showMessage(signalLibrary->fileProblem());
}

void App::OpenMainWindow() {
    if (windows.showMainWindow)
        mainWindow = windows.showMainWindow(settings_, dialogs.pickColour);
}

// A saved path of two characters or fewer means no folder; a path that is not
// absolute cannot name one. Whether the folder still exists shows only when
// logging starts.
void App::RestoreLoggingDirectory() {
    settings_.loggingDirectory.reset();
    const QString& path = settings_.prefsLoggingDirectoryPath;
    if (path.size() < kShortestLoggingPath || !QFileInfo(path).isAbsolute())
        return;
    settings_.loggingDirectory = QDir::cleanPath(path);
}

void App::CheckForTheLatestVersion() {
    auto* check = new VersionCheck(settings_, dialogs, versionServerUrl, this);
    check->CheckForLatestVersion(kProgramNumber, QLatin1String(kProductPageUrl));
}

void App::QuitBySignal() {
    quittingBySignal = true;
    quit();
}

// The library is told to quit even when the settings could not be written:
// its threads must end before the program does.
bool App::Event_CancelClose() {
    WritePrefs();
    if (mainWindow)
        mainWindow->receiver().recordings().cancelHandOver();
    if (signalLibrary != nullptr) {
        const std::int64_t result = signalLibrary->QuitSitorBStuff();
        if (result < 0 && signalLibrary->fileProblem().isEmpty()) {
            const QString failure = signalLibrary->failureText(QStringLiteral("QuitSitorBStuff"), result);
            std::fprintf(stderr, "%s\n", qPrintable(failure));
        }
    }
    return false;
}
