#include "TestApp.h"
#include "WindowFixture.h"
#include "app/App.h"

#include "app/ProductAddresses.h"
#include "ui/DecodeTextArea.h"
#include "ui/FontMenuItems.h"
#include "ui/MainMenuBar.h"
#include "ui/MenuTable.h"

#include <QAction>
#include <QMenu>

namespace {

// The application's Edit commands chosen from the menu bar, with the dialogs
// replaced by scripted answers and the main window opened by the application
// over its settings (those of a first start).
class AppMenuCommandsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        app().ReadPrefs();
        app().AddMenuHandlers();
        AppDialogs dialogs = desktopDialogs();
        dialogs.pickColour = [this](Colour current, const QString& prompt) {
            prompts << prompt;
            shownColours.push_back(current);
            return pickedColour;
        };
        dialogs.aboutBoxVisitsWebsite = [this](const QString& message) {
            messages << message;
            return visitWebsite;
        };
        dialogs.openUrl = [this](const QString& address) { opened << address; };
        app().SetDialogs(dialogs);
        app().SetWindows({[this](SettingsStore&) { shown << "schedule"; }, [this](SettingsStore&) { shown << "map"; },
                          {}});
    }

    void TearDown() override {
        app().SetWindows({});
        WindowFixture::TearDown();
        app().SetDialogs(desktopDialogs());
    }

    static App& app() { return testApp(); }

    // The settings are edited, as the window that the application opens over
    // them may, before it opens.
    Window1& openMainWindow(int decoders, const std::function<void(SettingsStore&)>& edit = {}) {
        app().SetWindows({{}, {}, [this, decoders, edit](SettingsStore& settings, const ColourPicker& pickColour) {
                              settings.prefsNumDecoders = decoders;
                              if (edit)
                                  edit(settings);
                              appSettings_ = &settings;
                              window = std::make_unique<Window1>(library, clock, settings, pickColour);
                              window->Event_Open();
                              return window.get();
                          }});
        app().OpenMainWindow();
        return *window;
    }

    // The settings the application handed to its main window.
    SettingsStore& windowSettings() { return *appSettings_; }

    static void choose(const char* name) { MainMenuBar::instance().Item(QString::fromUtf8(name))->trigger(); }

    std::optional<Colour> pickedColour;
    bool visitWebsite = false;
    QStringList prompts, messages, opened, shown;
    std::vector<Colour> shownColours;

private:
    SettingsStore* appSettings_ = nullptr;
};

TEST_F(AppMenuCommandsTest, EveryApplicationCommandIsBound) {
    for (const char* name : applicationCommandNames())
        EXPECT_TRUE(MainMenuBar::instance().IsBound(QString::fromUtf8(name))) << name;
}

TEST_F(AppMenuCommandsTest, ColourChoicesStoreOnConfirmAndKeepOnCancel) {
    const struct {
        const char* item;
        Colour SettingsStore::*property;
        const char* prompt;
    } cases[] = {
        {"EditSetTextColor", &SettingsStore::prefsTextColor, "Select the text color"},
        {"EditSetTextBackgroundColor", &SettingsStore::prefsBackgroundColor, "Select the text background color"},
        {"EditSetStartCodeColor", &SettingsStore::prefsStartCodeColor, "Select the start code text color"},
        {"EditSetEndCodeColor", &SettingsStore::prefsEndCodeColor, "Select the end code text color"},
        {"EditSetGraphColor", &SettingsStore::prefsGraphColor, "Select the graph color"},
        {"EditSetGraphBackgroundColor", &SettingsStore::prefsGraphBackgroundColor,
         "Select the graph background color"},
    };
    openMainWindow(1);
    for (const auto& c : cases) {
        windowSettings().*c.property = Colour(1, 2, 3);
        prompts.clear();
        shownColours.clear();
        pickedColour.reset();
        choose(c.item);
        EXPECT_EQ(prompts, QStringList{QString::fromUtf8(c.prompt)}) << c.item;
        EXPECT_EQ(shownColours, std::vector<Colour>{Colour(1, 2, 3)}) << c.item;
        EXPECT_EQ(app().settings().*c.property, Colour(1, 2, 3)) << c.item << " after Cancel";
        pickedColour = Colour(200, 100, 50);
        choose(c.item);
        EXPECT_EQ(app().settings().*c.property, Colour(200, 100, 50)) << c.item;
    }
}

TEST_F(AppMenuCommandsTest, TextColoursReachThePanesAtOnce) {
    Window1& w = openMainWindow(2);
    pickedColour = Colour(10, 20, 30);
    choose("EditSetTextColor");
    pickedColour = Colour(240, 230, 220);
    choose("EditSetTextBackgroundColor");
    for (int d = 0; d < 2; ++d) {
        EXPECT_EQ(w.tab(d).controls().TextAreaDecode->palette().color(QPalette::Text), QColor(10, 20, 30)) << d;
        EXPECT_EQ(w.tab(d).controls().TextAreaDecode->palette().color(QPalette::Base), QColor(240, 230, 220)) << d;
    }
}

TEST_F(AppMenuCommandsTest, AutoScrollFlipsTheSettingAndItsMark) {
    openMainWindow(1, [](SettingsStore& s) { s.prefsAutoScrollMessagesWindows = true; });
    QAction* item = MainMenuBar::instance().Item(QStringLiteral("EditAutoScrollMessagesWindows"));
    for (const bool expected : {false, true}) {
        choose("EditAutoScrollMessagesWindows");
        EXPECT_EQ(app().settings().prefsAutoScrollMessagesWindows, expected);
        EXPECT_EQ(item->isChecked(), expected);
    }
}

TEST_F(AppMenuCommandsTest, AboutBoxOpensTheProductPageOnlyOnVisitWebsite) {
    for (const bool visit : {false, true}) {
        visitWebsite = visit;
        messages.clear();
        opened.clear();
        choose("EditAboutKestrun");
        EXPECT_EQ(messages, QStringList{QStringLiteral("Kestrun 1.0.0\n")});
        EXPECT_EQ(opened, visit ? QStringList{QLatin1String(kProductPageUrl)} : QStringList());
    }
}

TEST_F(AppMenuCommandsTest, ReferenceWindowsOpenAndAreRememberedAsOpen) {
    choose("EditScheduleWindow");
    EXPECT_EQ(shown, QStringList{"schedule"});
    EXPECT_TRUE(app().settings().prefsSkedWasOpen);
    EXPECT_FALSE(app().settings().prefsMapWasOpen);
    choose("EditNAV");
    choose("EditNAV");
    EXPECT_EQ(shown, (QStringList{"schedule", "map", "map"}));
    EXPECT_TRUE(app().settings().prefsMapWasOpen);
}

TEST_F(AppMenuCommandsTest, TheChosenFontCarriesTheMark) {
    openMainWindow(1, [](SettingsStore& s) { s.prefsTextFont = QStringLiteral("No Such Font"); });
    QMenu* fonts = MainMenuBar::instance().Submenu(QStringLiteral("EditSetTextFont"));
    // Two items of one name both carry the mark when either is chosen.
    auto* extra = new AddFontClass(QStringLiteral("Twin"), windowSettings(), *window);
    auto* twin = new AddFontClass(QStringLiteral("Twin"), windowSettings(), *window);
    fonts->addAction(extra);
    fonts->addAction(twin);
    // An item without the mark is not checkable either: menus draw an empty
    // box beside a checkable item.
    const auto expectMarkedOnly = [fonts](const QString& marked) {
        for (const QAction* item : fonts->actions()) {
            EXPECT_EQ(item->isChecked(), item->text() == marked) << item->text().toStdString();
            EXPECT_EQ(item->isCheckable(), item->text() == marked) << item->text().toStdString();
        }
    };
    expectMarkedOnly(QString());

    twin->trigger();
    EXPECT_EQ(app().settings().prefsTextFont, QStringLiteral("Twin"));
    expectMarkedOnly(QStringLiteral("Twin"));
    twin->trigger();  // the marked font chosen again keeps its mark
    EXPECT_TRUE(twin->isChecked());

    // A name saved with its foundry marks its family.
    windowSettings().prefsTextFont = QStringLiteral("Twin [urw]");
    window->SetFontsAndStuff();
    expectMarkedOnly(QStringLiteral("Twin"));

    // Choosing a size leaves the marks to the font.
    MainMenuBar::instance().Submenu(QStringLiteral("EditSetTextSize"))->actions().at(3)->trigger();
    EXPECT_EQ(app().settings().prefsTextSize, 9);
    EXPECT_TRUE(extra->isChecked());

}

TEST_F(AppMenuCommandsTest, WithoutTheCustomLookAFontIsStoredButNotMarked) {
    openMainWindow(1, [](SettingsStore& s) { s.prefsDontUseCustomColors = true; });
    auto* item = new AddFontClass(QStringLiteral("Twin"), windowSettings(), *window);
    MainMenuBar::instance().Submenu(QStringLiteral("EditSetTextFont"))->addAction(item);
    item->trigger();
    EXPECT_EQ(app().settings().prefsTextFont, QStringLiteral("Twin"));
    EXPECT_FALSE(item->isChecked());
}

}  // namespace
