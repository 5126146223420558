#pragma once

#include <vector>

// The File and Edit menus as data: every item's name, caption, shortcut and
// kind, in menu order. The menu bar is built from this table.

enum class MenuItemKind {
    Plain,
    Checked,          // plain, and carries a check mark
    ApplicationMenu,  // the About item, listed in the macOS application menu
    Quit,             // the application's Quit command
    Separator,
    Submenu,          // a holder filled later with items that handle themselves
};

struct MenuItemEntry {
    const char* name;
    const char* caption;   // "&" marks the access key
    const char* shortcut;  // portable key-sequence text; "" means none
    MenuItemKind kind;
};

struct MenuEntry {
    const char* name;  // the title item's name
    const char* caption;
    std::vector<MenuItemEntry> items;
};

const std::vector<MenuEntry>& mainMenuTable();

// The application's commands bound by item name, in binding order. The main
// window's own commands are listed in WindowCommands.h.
const std::vector<const char*>& applicationCommandNames();
