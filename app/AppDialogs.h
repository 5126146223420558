#pragma once

#include "ui/ColourPicker.h"

#include <QString>

#include <functional>
#include <optional>

// The answers to the update offer.
enum class UpdateAnswer { Yes, NotNow, SkipThisVersion };

// The modal dialogs and the browser hand-off of the application's commands,
// replaceable so that the commands can be driven without a user.
struct AppDialogs {
    ColourPicker pickColour;
    // The about box with its message; true when the user chose "Visit Website".
    std::function<bool(const QString& message)> aboutBoxVisitsWebsite;
    // The update offer with its message, answered "Yes", "Not Now" or "Skip This Version".
    std::function<UpdateAnswer(const QString& message)> offerUpdate;
    // Opens a web address in the default browser.
    std::function<void(const QString& address)> openUrl;
    // A message box with the message and an OK button.
    std::function<void(const QString& message)> showMessage;
};

// The Qt dialogs and the desktop's browser.
AppDialogs desktopDialogs();
