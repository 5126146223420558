#include "app/GraphicalSession.h"

#include <xcb/xcb.h>

#include <algorithm>

namespace {

// The plugins chosen: the -platform argument (or --platform), else
// QT_QPA_PLATFORM, a list separated by ";"; empty for Qt's default.
QStringList chosenPlatforms(const QProcessEnvironment& environment, const QStringList& arguments) {
    QString chosen = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if (arguments.at(i) == QLatin1String("-platform") || arguments.at(i) == QLatin1String("--platform"))
            chosen = arguments.at(i + 1);
    return chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool needsDisplay(const QString& platform) {
    const QString name = platform.section(QLatin1Char(':'), 0, 0).trimmed();
    return name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
}

// A display on this machine, which refuses at once when no server is there;
// a remote one may take a network's time to refuse, so Qt is left to connect
// to it as it would.
bool isLocalDisplay(const QString& display) {
    const QString host = display.left(display.lastIndexOf(QLatin1Char(':')));
    return host.isEmpty() || host.startsWith(QLatin1Char('/')) || host == QLatin1String("unix") ||
           host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1");
}

}  // namespace

QString missingGraphicalSessionLine(const QProcessEnvironment& environment, const QStringList& arguments,
                                    const std::function<bool(const QString&)>& xDisplayAnswers) {
    const QStringList platforms = chosenPlatforms(environment, arguments);
    if (!std::all_of(platforms.begin(), platforms.end(), needsDisplay))
        return {};
    if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return {};
    const QString display = environment.value(QStringLiteral("DISPLAY"));
    if (display.isEmpty())
        return QStringLiteral("Kestrun needs a graphical session: no display is set (DISPLAY or WAYLAND_DISPLAY); "
                              "start it on the desktop.");
    if (!isLocalDisplay(display) || xDisplayAnswers(display))
        return {};
    return QStringLiteral("Kestrun needs a graphical session: the display %1 (DISPLAY) does not answer; "
                          "start it on the desktop.")
        .arg(display);
}

bool xDisplayAnswers(const QString& display) {
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}
