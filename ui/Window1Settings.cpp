#include "ui/Window1.h"

#include "settings/SettingsStore.h"
#include "ui/FontFamilies.h"
#include "ui/MainMenuBar.h"

#include <QMenu>

// Settings applied to the window and its panes.

void Window1::SetFontsAndStuff() {
    if (settings_.prefsDontUseCustomColors)
        return;
    for (int d = 0; d < numberDecoders(); ++d)
        tab(d).ApplyTextColoursAndFont();
    // The current font carries the check mark; with none chosen no item does.
    // Only that item is checkable, as menus draw an empty box beside every
    // checkable item without a mark. A name saved with its foundry marks its
    // family.
    QMenu* fonts = MainMenuBar::instance().Submenu(QStringLiteral("EditSetTextFont"));
    const QString current = familyWithoutFoundry(settings_.prefsTextFont);
    for (QAction* item : fonts->actions()) {
        const bool marked = !current.isEmpty() && item->text() == current;
        item->setCheckable(marked);
        item->setChecked(marked);
    }
}

void Window1::SetControlsLock() {
    const bool enabled = !settings_.prefsLockControls;
    for (int d = 0; d < numberDecoders(); ++d)
        tab(d).SetControlsEnabled(enabled);
}

// The polling loop reads the setting at every tick; nothing scrolls at once.
void Window1::ToggleAutoScrollMessages() {
    QAction* item = MainMenuBar::instance().Item(QStringLiteral("EditAutoScrollMessagesWindows"));
    MainMenuBar::SetCheckMark(item, !item->isChecked());
    settings_.prefsAutoScrollMessagesWindows = item->isChecked();
}
