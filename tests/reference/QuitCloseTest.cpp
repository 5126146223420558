#include "SkedFixture.h"

#include "reference/NavAreaPicture.h"
#include "reference/WindowNavAreas.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Quitting closes the windows, but that close is not the user's: both stay
// marked open so that the next start opens them again. A process of its own,
// since the quit ends the event loop for good.
TEST_F(SkedFixture, QuittingLeavesBothWindowsMarkedOpen) {
    NavAreaPicture picture{[this] { return folder.path(); }};
    settings.prefsSkedWasOpen = true;
    settings.prefsMapWasOpen = true;
    WindowSked& sked = openWindow();
    sked.show();
    WindowNavAreas map(settings, picture);
    map.Event_Open();
    map.show();

    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();

    EXPECT_FALSE(sked.isVisible());
    EXPECT_FALSE(map.isVisible());
    EXPECT_TRUE(settings.prefsSkedWasOpen);
    EXPECT_TRUE(settings.prefsMapWasOpen);
}

}  // namespace
