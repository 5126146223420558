#pragma once

#include <QIcon>

// The application's icon, in the sizes that are installed into the desktop's
// icon theme, built into the program so that every window shows it.
QIcon appIcon();
