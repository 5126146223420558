#include "app/GraphicalSession.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(GraphicalSession, AStartWithoutADisplayIsToldWhatIsMissing) {
    const struct {
        const char* display;
        const char* waylandDisplay;
        const char* platform;  // QT_QPA_PLATFORM
        QStringList arguments;
        bool told;
    } cases[] = {
        {"", "", "", {"kestrun"}, true},
        {":0", "", "", {"kestrun"}, false},
        {"", "wayland-0", "", {"kestrun"}, false},
        {"", "", "xcb", {"kestrun"}, true},
        {"", "", "wayland;xcb", {"kestrun"}, true},
        {"", "", "offscreen", {"kestrun"}, false},
        {"", "", "wayland;offscreen", {"kestrun"}, false},
        {"", "", "", {"kestrun", "-platform", "offscreen"}, false},
        {"", "", "", {"kestrun", "--platform", "minimal"}, false},
        {"", "", "offscreen", {"kestrun", "-platform", "xcb"}, true},
        {"", "", "", {"kestrun", "-platform"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("DISPLAY=") + c.display + " WAYLAND_DISPLAY=" + c.waylandDisplay +
                     " QT_QPA_PLATFORM=" + c.platform + " " + c.arguments.join(QLatin1Char(' ')).toStdString());
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.waylandDisplay));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        const QString line = missingGraphicalSessionLine(environment, c.arguments);
        EXPECT_EQ(!line.isEmpty(), c.told) << line.toStdString();
    }
}

// Started where there is no display, the program says so in one line and
// stops with status 1, instead of Qt's abort.
TEST(GraphicalSession, TheProgramWithoutADisplayStopsWithOneLine) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KESTRUN_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not stop";
    const QString printed = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << printed.toStdString();
    EXPECT_EQ(program.exitCode(), 1) << printed.toStdString();
    EXPECT_EQ(printed, QStringLiteral("Kestrun needs a graphical session: no display is set (DISPLAY or "
                                      "WAYLAND_DISPLAY); start it on the desktop.\n"));
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

}  // namespace
