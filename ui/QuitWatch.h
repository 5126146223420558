#pragma once

// Whether the application is quitting: true from the moment a quit request
// reaches the application object, so that a window closed by the quit can
// tell that close from one the user asked for. A quit that is called off
// clears it again at the next turn of the event loop.
bool applicationIsQuitting();

// Starts watching; call before the first window that asks is shown.
void watchForQuit();
