#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Qt's window-system plugins stop the program (abort) when there is no
// display to connect to, as in a login over ssh. The line that says that
// Kestrun needs a graphical session, when the environment names no display
// (DISPLAY or WAYLAND_DISPLAY) for the X11 or Wayland plugin Qt would use;
// empty when it names one, or when another plugin is chosen (QT_QPA_PLATFORM
// or the -platform argument, as with "offscreen").
QString missingGraphicalSessionLine(const QProcessEnvironment& environment, const QStringList& arguments);
