#include "ui/FontMenuItems.h"

#include "common/TextNumber.h"
#include "settings/SettingsStore.h"
#include "ui/Window1.h"

// The items belong to the window that filled the submenus and leave the menu with it.

// The window's font marks follow the setting, which a choice renews.
AddFontClass::AddFontClass(const QString& fontName, SettingsStore& settings, Window1& window)
    : QAction(fontName, &window), settings_(settings), window_(&window) {
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool AddFontClass::Event_Action() {
    settings_.prefsTextFont = text();
    if (window_)
        window_->SetFontsAndStuff();
    return false;
}

AddSizeClass::AddSizeClass(const QString& sizeText, SettingsStore& settings, Window1& window)
    : QAction(sizeText, &window), settings_(settings), window_(&window) {
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool AddSizeClass::Event_Action() {
    settings_.prefsTextSize = wholePart(numericValueOfText(text()));
    if (window_)
        window_->SetFontsAndStuff();
    return false;
}
