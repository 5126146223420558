#include <QDir>
#include <QIcon>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

// A window without an icon of its own shows the application's, and that is
// the icon installed into the desktop's icon theme, in each of its sizes.
TEST(AppIcon, WindowsShowTheInstalledIconInEverySize) {
    const QWidget window;
    const QIcon icon = window.windowIcon();
    const QFileInfoList installed = QDir(QStringLiteral(KESTRUN_ICON_DIR)).entryInfoList({QStringLiteral("*.png")});
    ASSERT_FALSE(installed.isEmpty());
    for (const QFileInfo& file : installed) {
        const QImage expected = QImage(file.filePath()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(expected.isNull()) << file.fileName().toStdString();
        EXPECT_TRUE(icon.availableSizes().contains(expected.size())) << file.fileName().toStdString();
        const QImage shown = icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(shown == expected) << file.fileName().toStdString();
    }
}
