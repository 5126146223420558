#include "reference/NavAreaPicture.h"
#include "reference/WindowNavAreas.h"
#include "settings/SettingsStore.h"
#include "ui/Canvas.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WindowNavAreasTest : public ::testing::Test {
protected:
    // A 2 x 2 picture: red on the left, blue on the right, green along the bottom right.
    void writePicture() {
        QImage image(2, 2, QImage::Format_RGB32);
        image.setPixelColor(0, 0, Qt::red);
        image.setPixelColor(0, 1, Qt::red);
        image.setPixelColor(1, 0, Qt::blue);
        image.setPixelColor(1, 1, Qt::green);
        ASSERT_TRUE(image.save(QDir(folder.path()).filePath("NAVAREA.png")));
    }

    QImage shown(WindowNavAreas& w, QSize size) {
        w.resize(size);
        return w.Canvas1->grab().toImage();
    }

    QTemporaryDir folder;
    SettingsStore settings;
    NavAreaPicture picture{[this] { return folder.path(); }};
};

TEST_F(WindowNavAreasTest, StretchesThePictureOverTheWholeWindow) {
    writePicture();
    WindowNavAreas w(settings, picture);
    w.Event_Open();
    EXPECT_EQ(w.windowTitle(), "NAVAREA Map");
    EXPECT_EQ(w.size(), QSize(600, 400));

    for (QSize size : {QSize(600, 400), QSize(900, 100), QSize(100, 700)}) {
        const QImage image = shown(w, size);
        ASSERT_EQ(image.size(), size);
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red)) << size.width();
        EXPECT_EQ(image.pixelColor(size.width() - 3, 2), QColor(Qt::blue)) << size.width();
        EXPECT_EQ(image.pixelColor(size.width() - 3, size.height() - 3), QColor(Qt::green)) << size.width();
    }
}

TEST_F(WindowNavAreasTest, WithoutAPictureItPaintsNothingAndTriesAgain) {
    WindowNavAreas w(settings, picture);
    w.Event_Open();
    shown(w, QSize(200, 100));
    EXPECT_EQ(picture.loadCount(), 0);

    writePicture();
    const QImage image = shown(w, QSize(200, 100));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(picture.loadCount(), 1);
}

TEST_F(WindowNavAreasTest, ThePictureIsReadOnceAcrossWindows) {
    writePicture();
    {
        WindowNavAreas first(settings, picture);
        shown(first, QSize(200, 100));
    }
    WindowNavAreas second(settings, picture);
    shown(second, QSize(200, 100));
    EXPECT_EQ(picture.loadCount(), 1);
}

TEST_F(WindowNavAreasTest, UserCloseClearsTheOpenFlagButQuittingKeepsIt) {
    WindowNavAreas w(settings, picture);
    settings.prefsMapWasOpen = true;
    EXPECT_FALSE(w.Event_CancelClose(true));
    EXPECT_TRUE(settings.prefsMapWasOpen);
    w.show();
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(settings.prefsMapWasOpen);
}

TEST_F(WindowNavAreasTest, RestoresItsOwnSavedFrameAndRecordsResizes) {
    WindowNavAreas first(settings, picture);
    first.Event_Open();  // nothing saved: the current frame is stored
    EXPECT_EQ(settings.mapSavedWidth, 600);
    EXPECT_EQ(settings.mapSavedHeight, 400);

    first.show();
    first.resize(320, 200);
    EXPECT_EQ(settings.mapSavedWidth, 320);
    EXPECT_EQ(settings.skedSavedWidth, 0);

    settings.mapSavedXPos = 30;
    settings.mapSavedYPos = 41;
    WindowNavAreas second(settings, picture);
    second.Event_Open();
    EXPECT_EQ(second.pos(), QPoint(30, 41));
    EXPECT_EQ(second.size(), QSize(320, 200));
}

TEST(WindowNavAreasInstance, OneWindowUntilTheUserClosesIt) {
    SettingsStore settings;
    WindowNavAreas* first = WindowNavAreas::instance(settings);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(WindowNavAreas::instance(settings), first);
    first->close();
    WindowNavAreas* second = WindowNavAreas::instance(settings);
    EXPECT_NE(second, first);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
