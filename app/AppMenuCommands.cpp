/*
 * Implements the Edit menu commands, each returning true to say its item was handled.
 * AddMenuHandlers binds them by item name on the shared menu bar. Colour commands go through
 * ChooseColour, which edits a settings field in place with the replaceable picker; only the text
 * colours restyle the main window at once. The window commands open the schedule and map windows
 * and set the flags that make Event_Open reopen them.
 */
#include "app/App.h"

#include "app/ProductAddresses.h"
#include "ui/MainMenuBar.h"
#include "ui/Window1.h"

// The application's commands of the Edit menu.

void App::AddMenuHandlers() {
    // A static table of item names and member pointers; its order does not matter, as each binding
    // is by name.
    static const struct {
        const char* name;
        bool (App::*handler)();
    } commands[] = {
        {"EditSetTextBackgroundColor", &App::EditSetTextBackgroundColor_Action},
        {"EditSetGraphBackgroundColor", &App::EditSetGraphBackgroundColor_Action},
        {"EditSetGraphColor", &App::EditSetGraphColor_Action},
        {"EditSetTextColor", &App::EditSetTextColor_Action},
        {"EditAutoScrollMessagesWindows", &App::EditAutoScrollMessagesWindows_Action},
        {"EditAboutKestrun", &App::EditAboutKestrun_Action},
        {"EditScheduleWindow", &App::EditScheduleWindow_Action},
        {"EditNAV", &App::EditNAV_Action},
        {"EditSetStartCodeColor", &App::EditSetStartCodeColor_Action},
        {"EditSetEndCodeColor", &App::EditSetEndCodeColor_Action},
    };
    MainMenuBar& bar = MainMenuBar::instance();
    for (const auto& command : commands)
        bar.Bind(QString::fromUtf8(command.name), this, [this, handler = command.handler] { return (this->*handler)(); });
}

bool App::ChooseColour(Colour& colour, const QString& prompt) {
    const std::optional<Colour> chosen = dialogs.pickColour(colour, prompt);
    // No colour chosen leaves the setting as it was.
    if (!chosen)
        return false;
    // Writes straight into the settings field passed by reference, so the next WritePrefs saves
    // it.
    colour = *chosen;
    return true;
}

bool App::EditSetTextColor_Action() {
    // Restyled only when a colour was stored and the main window is still open; the QPointer is
    // null once it is gone.
    if (ChooseColour(settings_.prefsTextColor, QStringLiteral("Select the text color")) && mainWindow)
        mainWindow->SetFontsAndStuff();
    return true;
}

bool App::EditSetTextBackgroundColor_Action() {
    if (ChooseColour(settings_.prefsBackgroundColor, QStringLiteral("Select the text background color")) && mainWindow)
        mainWindow->SetFontsAndStuff();
    return true;
}

// Codes decoded from now on take the new colour; those on screen keep theirs.
bool App::EditSetStartCodeColor_Action() {
    // The result is not needed: nothing on screen is redrawn here.
    ChooseColour(settings_.prefsStartCodeColor, QStringLiteral("Select the start code text color"));
    return true;
}

bool App::EditSetEndCodeColor_Action() {
    ChooseColour(settings_.prefsEndCodeColor, QStringLiteral("Select the end code text color"));
    return true;
}

// The graphs read their colours at every repaint.
bool App::EditSetGraphColor_Action() {
    ChooseColour(settings_.prefsGraphColor, QStringLiteral("Select the graph color"));
    return true;
}

bool App::EditSetGraphBackgroundColor_Action() {
    ChooseColour(settings_.prefsGraphBackgroundColor, QStringLiteral("Select the graph background color"));
    return true;
}

bool App::EditAutoScrollMessagesWindows_Action() {
    // Does nothing when the main window has closed.
    if (mainWindow)
        mainWindow->ToggleAutoScrollMessages();
    return true;
}

bool App::EditAboutKestrun_Action() {
    // The message is the name, the version and a newline; openUrl runs only when the user chose
    // Visit Website.
    if (dialogs.aboutBoxVisitsWebsite(QStringLiteral("Kestrun ") + ShortVersion() + QLatin1Char('\n')))
        dialogs.openUrl(QLatin1String(kProductPageUrl));
    return true;
}

bool App::EditScheduleWindow_Action() {
    if (windows.showScheduleWindow)
        windows.showScheduleWindow(settings_);
    // Set even when no window function was given; Event_Open opens the schedule window at start
    // when this flag is set.
    settings_.prefsSkedWasOpen = true;
    return true;
}

bool App::EditNAV_Action() {
    if (windows.showMapWindow)
        windows.showMapWindow(settings_);
    // Likewise the flag that has Event_Open open the map window at start.
    settings_.prefsMapWasOpen = true;
    return true;
}
