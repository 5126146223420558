#include <QFileInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

// The application gives the name of the desktop entry that the build installs,
// so that docks group its windows with the launcher and a Wayland compositor
// finds the entry's icon.
TEST(DesktopEntry, TheApplicationNamesTheInstalledEntry) {
    const QFileInfo entry(QStringLiteral(KESTRUN_DESKTOP_ENTRY));
    ASSERT_TRUE(entry.exists()) << entry.filePath().toStdString();
    EXPECT_EQ((QGuiApplication::desktopFileName() + QStringLiteral(".desktop")).toStdString(),
              entry.fileName().toStdString());
}
