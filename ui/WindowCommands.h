#pragma once

#include <vector>

class Window1;

// The main window's commands, each bound to the menu item of the same name,
// in binding order. The window binds them from this list; no name is also an
// application command.
struct WindowCommand {
    const char* name;
    bool (Window1::*handler)();
};

const std::vector<WindowCommand>& windowCommands();
