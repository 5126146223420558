/*
 * Tests the check made before a graphical start: given an environment and arguments,
 * missingGraphicalSessionLine returns the reason to print, or an empty string, and asks a
 * caller-given probe only about the DISPLAY value. A table drives the decision cases with a probe
 * that answers as each row says. xDisplayAnswers is tried on displays that cannot exist. Last, the
 * built program is started without a display, to check its one printed line and its exit status.
 */
#include "app/GraphicalSession.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(GraphicalSession, AStartWithoutADisplayIsToldWhatIsMissing) {
    // Each row sets all three variables, some to empty strings, and an empty value counts as no
    // display. A platform list such as "wayland;xcb" needs a display unless one of its entries
    // works without one, as "wayland;offscreen" does. A -platform or --platform argument overrides
    // QT_QPA_PLATFORM, as the offscreen-then-xcb row shows, and a bare -platform with no value
    // changes nothing.
    const struct {
        const char* display;
        const char* waylandDisplay;
        const char* platform;  // QT_QPA_PLATFORM
        QStringList arguments;
        bool xAnswers;  // whether the X server of DISPLAY accepts a connection
        const char* told;  // what the line says, or nothing
    } cases[] = {
        {"", "", "", {"kestrun"}, false, "no display is set"},
        {":0", "", "", {"kestrun"}, true, nullptr},
        {":0", "", "", {"kestrun"}, false, "the display :0 (DISPLAY) does not answer"},
        {"localhost:10.0", "", "", {"kestrun"}, false, "the display localhost:10.0 (DISPLAY) does not answer"},
        {"radio-room:0", "", "", {"kestrun"}, false, nullptr},  // remote: left to Qt, not asked
        {":0", "", "offscreen", {"kestrun"}, false, nullptr},
        {"", "wayland-0", "", {"kestrun"}, false, nullptr},
        {":0", "wayland-0", "", {"kestrun"}, false, nullptr},
        {"", "", "xcb", {"kestrun"}, false, "no display is set"},
        {"", "", "wayland;xcb", {"kestrun"}, false, "no display is set"},
        {"", "", "offscreen", {"kestrun"}, false, nullptr},
        {"", "", "wayland;offscreen", {"kestrun"}, false, nullptr},
        {"", "", "", {"kestrun", "-platform", "offscreen"}, false, nullptr},
        {"", "", "", {"kestrun", "--platform", "minimal"}, false, nullptr},
        {"", "", "offscreen", {"kestrun", "-platform", "xcb"}, false, "no display is set"},
        {"", "", "", {"kestrun", "-platform"}, false, "no display is set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("DISPLAY=") + c.display + " WAYLAND_DISPLAY=" + c.waylandDisplay +
                     " QT_QPA_PLATFORM=" + c.platform + " " + c.arguments.join(QLatin1Char(' ')).toStdString() +
                     (c.xAnswers ? " (X answers)" : ""));
        // A fresh environment holds only the three names inserted below, so nothing from the
        // environment the tests run in reaches the check.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.waylandDisplay));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        QStringList asked;
        // The probe records each display it is asked about and answers with the row's xAnswers, so
        // the ":0" rows differ only in that answer and in the expected line.
        const QString line = missingGraphicalSessionLine(environment, c.arguments, [&](const QString& display) {
            asked << display;
            return c.xAnswers;
        });
        if (c.told)
            EXPECT_TRUE(line.contains(QString::fromLatin1(c.told))) << line.toStdString();
        else
            EXPECT_TRUE(line.isEmpty()) << line.toStdString();
        // At most one question, and only about DISPLAY: neither WAYLAND_DISPLAY nor a platform
        // name is ever probed.
        EXPECT_TRUE(asked.isEmpty() || asked == QStringList{QString::fromLatin1(c.display)}) << "asks DISPLAY only";
        // "radio-room:0" names another host and is left to Qt unasked, while "localhost:10.0" is
        // probed, as its "does not answer" row requires.
        if (QString::fromLatin1(c.display).startsWith(QLatin1String("radio-room"))) {
            EXPECT_TRUE(asked.isEmpty()) << "a remote display is not asked";
        }
    }
}

// A socket path that does not exist and a string that is no display name both give false.
TEST(GraphicalSession, AnXDisplayWithNoServerDoesNotAnswer) {
    EXPECT_FALSE(xDisplayAnswers(QStringLiteral("unix:/nonexistent/kestrun-no-x-server")));
    EXPECT_FALSE(xDisplayAnswers(QStringLiteral("no such display")));
}

// Started where there is no display, or where DISPLAY names an X server
// that has gone, the program says so in one line and stops with status 1,
// instead of Qt's abort.
TEST(GraphicalSession, TheProgramWithoutADisplayStopsWithOneLine) {
    // The whole program is run, and its standard error must be exactly the fixed sentence around
    // the reason that the table above checks.
    const struct {
        const char* display;  // none: DISPLAY unset
        const char* printed;
    } cases[] = {
        {nullptr, "Kestrun needs a graphical session: no display is set (DISPLAY or WAYLAND_DISPLAY); start it "
                  "on the desktop.\n"},
        {"unix:/nonexistent/kestrun-no-x-server",
         "Kestrun needs a graphical session: the display unix:/nonexistent/kestrun-no-x-server (DISPLAY) does not "
         "answer; start it on the desktop.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display ? c.display : "no DISPLAY");
        // The rest of the test's own environment is kept, and the three display variables are
        // removed, so only the row's DISPLAY, if any, is left.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (c.display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        QProcess program;
        program.setProcessEnvironment(environment);
        // No arguments are passed, so no -platform option can skip the check.
        program.start(QStringLiteral(KESTRUN_PROGRAM), {});
        // Waits up to 120000 ms, so a program that hangs on the display fails here instead of
        // blocking the tests.
        ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not stop";
        const QString printed = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << printed.toStdString();
        EXPECT_EQ(program.exitCode(), 1) << printed.toStdString();
        // An exact match: one line ending in a newline, with nothing from Qt before or after it.
        EXPECT_EQ(printed, QString::fromLatin1(c.printed));
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

}  // namespace
