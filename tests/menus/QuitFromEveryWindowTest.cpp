#include "TestApp.h"
#include "WindowFixture.h"
#include "app/App.h"

#include "reference/NavAreaPicture.h"
#include "reference/WindowNavAreas.h"
#include "ui/MainMenuBar.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Quit and the application's commands from any window, and the main
// window's close request.
class QuitFromEveryWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        testApp().AddMenuHandlers();
        testApp().SetWindows({{}, {}, [this](SettingsStore&, const ColourPicker&) { return &openWindow(1); }});
        testApp().OpenMainWindow();
        map = std::make_unique<WindowNavAreas>(settings(), picture);
        map->Event_Open();
        map->show();
    }

    void TearDown() override {
        map.reset();
        testApp().SetWindows({});
        WindowFixture::TearDown();
    }

    // Runs the event loop until the application quits (0) or 10 s pass (3).
    // Neither the time limit nor a second quit request (closing the last
    // window asks again) may outlive the loop: delivered outside it, either
    // would end every event loop of the tests after this one in the process.
    static int runUntilQuit(const std::function<void()>& action) {
        QTimer::singleShot(0, action);
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        limit.start(10000);
        const int status = QCoreApplication::exec();
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
        return status;
    }

    static void activate(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QTemporaryDir folder;
    NavAreaPicture picture{[this] { return folder.path(); }};
    std::unique_ptr<WindowNavAreas> map;
};

TEST_F(QuitFromEveryWindowTest, QuitKeyQuitsFromTheMapWindow) {
    const int status = runUntilQuit([this] {
        activate(*map);
        QTest::keyClick(map.get(), Qt::Key_Q, Qt::ControlModifier);
    });
    EXPECT_EQ(status, 0);
}

TEST_F(QuitFromEveryWindowTest, ApplicationCommandKeysWorkFromTheMapWindow) {
    activate(*map);
    const bool before = settings().prefsAutoScrollMessagesWindows;
    QTest::keyClick(map.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(settings().prefsAutoScrollMessagesWindows, !before);
}

// The title bar's close button or Alt+F4 on the main window quits the
// application instead of leaving it running without its window.
TEST_F(QuitFromEveryWindowTest, ACloseRequestOnTheMainWindowQuitsTheApplication) {
    bool stayedOpen = false;
    const int status = runUntilQuit([&] {
        EXPECT_FALSE(window->close());
        stayedOpen = window->isVisible();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(window->isVisible());  // closed by the quit itself
}

}  // namespace
