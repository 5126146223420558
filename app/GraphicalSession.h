#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// Qt's window-system plugins stop the program (abort) when there is no
// display to connect to, as in a login over ssh or a terminal whose DISPLAY
// names an X server that has gone. The line that says that Kestrun needs a
// graphical session, when the environment names no display (DISPLAY or
// WAYLAND_DISPLAY) for the X11 or Wayland plugin Qt would use, or names only
// an X display on this machine that does not answer (asked through
// xDisplayAnswers; a remote one is not asked); empty
// when there is one, or when another plugin is chosen (QT_QPA_PLATFORM or the
// -platform argument, as with "offscreen").
QString missingGraphicalSessionLine(const QProcessEnvironment& environment, const QStringList& arguments,
                                    const std::function<bool(const QString&)>& xDisplayAnswers);

// Whether the X server of a DISPLAY value accepts a connection.
bool xDisplayAnswers(const QString& display);
