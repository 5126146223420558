#include "ui/FontMenuItems.h"

#include "app/App.h"
#include "common/TextNumber.h"
#include "ui/Window1.h"

// The items belong to the window that filled the submenus and leave the menu with it.

// The window's font marks follow the setting, which a choice renews.
AddFontClass::AddFontClass(const QString& fontName, Window1& window) : QAction(fontName, &window), window_(&window) {
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool AddFontClass::Event_Action() {
    App::instance().prefsTextFont = text();
    if (window_)
        window_->SetFontsAndStuff();
    return false;
}

AddSizeClass::AddSizeClass(const QString& sizeText, Window1& window) : QAction(sizeText, &window), window_(&window) {
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool AddSizeClass::Event_Action() {
    App::instance().prefsTextSize = wholePart(numericValueOfText(text()));
    if (window_)
        window_->SetFontsAndStuff();
    return false;
}
