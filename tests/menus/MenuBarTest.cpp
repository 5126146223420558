#include "TestApp.h"
#include "WindowFixture.h"
#include "app/App.h"

#include "ui/DecodeTextArea.h"
#include "ui/FontFamilies.h"
#include "ui/MainMenuBar.h"
#include "ui/MenuEnabling.h"
#include "ui/MenuTable.h"
#include "ui/WindowCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

struct ExpectedItem {
    const char* name;
    const char* caption;  // "-" for a separator
    const char* shortcut;
};

const std::vector<ExpectedItem> kFileMenu = {
    {"FileDecodeAudioFile", "Decode Audio File...", "Ctrl+O"},
    {"FileAbortDecodingFile", "Abort Decoding File", "Ctrl+."},
    {"FileAbortDecodingAllFiles", "Abort Decoding All Files", "Ctrl+Shift+."},
    {"FileStartLoggingThisDecoder", "Start Logging This Decoder", ""},
    {"FileStopLoggingThisDecoder", "Stop Logging This Decoder", ""},
    {"FileSetLoggingDirectory", "Set Logging Directory...", ""},
    {"FileQuit", "&Quit", "Ctrl+Q"},
};

const std::vector<ExpectedItem> kEditMenu = {
    {"EditUndo", "&Undo", "Ctrl+Z"},
    {"EditAboutKestrun", "About Kestrun", ""},
    {"EditScheduleWindow", "Schedule Window", "Ctrl+K"},
    {"EditNAV", "NAVAREA Map", "Ctrl+M"},
    {"EditSeparator1", "-", ""},
    {"EditCut", "Cu&t", "Ctrl+X"},
    {"EditCopy", "&Copy", "Ctrl+C"},
    {"EditPaste", "&Paste", "Ctrl+V"},
    {"EditClear", "&Delete", ""},
    {"EditCopyDecodedText", "Copy Decoded Text", "Ctrl+Shift+C"},
    {"EditLockControls", "Lock Controls", ""},
    {"EditSeparator2", "-", ""},
    {"EditSelectAll", "Select &All", "Ctrl+A"},
    {"EditClearDecodes", "Clear Decodes", "Ctrl+L"},
    {"EditClearAllDecodes", "Clear All Decodes", "Ctrl+Shift+L"},
    {"UntitledSeparator0", "-", ""},
    {"EditSetTextFont", "Set Text Font", ""},
    {"EditSetTextSize", "Set Text Size", ""},
    {"EditSetTextColor", "Set Text Color...", ""},
    {"EditSetStartCodeColor", "Set Start Code Color...", ""},
    {"EditSetEndCodeColor", "Set End Code Color...", ""},
    {"EditSetTextBackgroundColor", "Set Text Background Color...", ""},
    {"EditAutoScrollMessagesWindows", "Auto Scroll Messages Windows", "Ctrl+R"},
    {"UntitledSeparator", "-", ""},
    {"EditSetGraphColor", "Set Graph Color...", ""},
    {"EditSetGraphBackgroundColor", "Set Graph Background Color...", ""},
};

void expectMenu(const char* name, const char* caption, const std::vector<ExpectedItem>& expected) {
    MainMenuBar& bar = MainMenuBar::instance();
    QMenu* menu = bar.Submenu(QString::fromUtf8(name));
    ASSERT_NE(menu, nullptr) << name;
    EXPECT_EQ(menu->title(), QString::fromUtf8(caption));
    EXPECT_EQ(bar.Item(QString::fromUtf8(name)), menu->menuAction());
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), qsizetype(expected.size())) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ExpectedItem& e = expected[i];
        const QAction* item = items[qsizetype(i)];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(item->objectName(), QString::fromUtf8(e.name));
        EXPECT_EQ(bar.Item(QString::fromUtf8(e.name)), item);
        EXPECT_EQ(item->isSeparator(), std::string(e.caption) == "-");
        if (!item->isSeparator()) {
            EXPECT_EQ(item->text(), QString::fromUtf8(e.caption));
        }
        EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(e.shortcut));
        EXPECT_TRUE(item->isEnabled());
        EXPECT_TRUE(item->isVisible());
        EXPECT_FALSE(item->isChecked());
    }
}

class MenuBarTest : public WindowFixture {};

TEST(MenuBar, HoldsTheFileAndEditMenusInOrder) {
    // The bar as built: one left by an earlier test of this process, with
    // the marks its window set, is dropped first.
    delete &MainMenuBar::instance();
    MainMenuBar& bar = MainMenuBar::instance();
    EXPECT_EQ(&MainMenuBar::instance(), &bar);
    ASSERT_EQ(bar.actions().size(), 2);
    expectMenu("FileMenu", "&File", kFileMenu);
    expectMenu("EditMenu", "&Edit", kEditMenu);
    EXPECT_EQ(bar.Item(QStringLiteral("EditAboutKestrun"))->menuRole(), QAction::AboutRole);
    EXPECT_EQ(bar.Item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar.Item(QStringLiteral("EditCopy"))->menuRole(), QAction::NoRole);
    // Quit, Schedule Window, NAVAREA Map and auto-scroll keys work from every window.
    for (const char* name : {"FileQuit", "EditScheduleWindow", "EditNAV", "EditAutoScrollMessagesWindows"})
        EXPECT_EQ(bar.Item(QString::fromUtf8(name))->shortcutContext(), Qt::ApplicationShortcut) << name;
    for (const char* name : {"EditCopy", "EditClearDecodes", "FileDecodeAudioFile"})
        EXPECT_EQ(bar.Item(QString::fromUtf8(name))->shortcutContext(), Qt::WindowShortcut) << name;
    EXPECT_EQ(bar.Item(QStringLiteral("NoSuchItem")), nullptr);
}

TEST(MenuBar, BindingTablesNameDistinctExistingCommands) {
    const std::vector<const char*> windowCommandNames = [] {
        std::vector<const char*> names;
        for (const WindowCommand& command : windowCommands())
            names.push_back(command.name);
        return names;
    }();
    QStringList seen;
    for (const auto* names : {&applicationCommandNames(), &windowCommandNames}) {
        EXPECT_EQ(names->size(), 10u);
        for (const char* name : *names) {
            EXPECT_FALSE(seen.contains(QString::fromUtf8(name))) << name << " bound twice";
            seen << QString::fromUtf8(name);
            const QAction* item = MainMenuBar::instance().Item(QString::fromUtf8(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_FALSE(item->isSeparator());
            EXPECT_EQ(item->menu(), nullptr) << name;
        }
    }
}

TEST(MenuBar, ChoosingAnItemRunsTheHandlerBoundToItsNameWhileItsOwnerLives) {
    MainMenuBar& bar = MainMenuBar::instance();
    const QString name = QStringLiteral("EditLockControls");
    int runs = 0;
    {
        QObject owner;
        bar.Bind(name, &owner, [&] {
            ++runs;
            return true;
        });
        EXPECT_TRUE(bar.IsBound(name));
        bar.Item(name)->trigger();
        EXPECT_EQ(runs, 1);
    }
    EXPECT_FALSE(bar.IsBound(name));
    bar.Item(name)->trigger();
    EXPECT_FALSE(bar.Invoke(name));
    EXPECT_EQ(runs, 1);
}

TEST(MenuBar, TheBoundHandlerAloneDecidesACheckMark) {
    MainMenuBar& bar = MainMenuBar::instance();
    QAction* item = bar.Item(QStringLiteral("EditAutoScrollMessagesWindows"));
    QObject owner;
    bool handlerSaw = true;
    bar.Bind(item->objectName(), &owner, [&] {
        handlerSaw = item->isChecked();
        return true;
    });
    MainMenuBar::SetCheckMark(item, false);
    item->trigger();
    EXPECT_FALSE(handlerSaw);          // the mark as it was before the choice
    EXPECT_FALSE(item->isChecked());   // a handler that leaves it leaves it
}

TEST(MenuBar, StandardEditItemsWorkOnTheFocusedField) {
    QLineEdit field;
    field.setText(QStringLiteral("abc"));
    field.show();
    field.activateWindow();
    field.setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != &field)
        GTEST_SKIP() << "no keyboard focus on this platform";
    MainMenuBar& bar = MainMenuBar::instance();
    bar.Item(QStringLiteral("EditSelectAll"))->trigger();
    EXPECT_EQ(field.selectedText(), QStringLiteral("abc"));
    bar.Item(QStringLiteral("EditClear"))->trigger();
    EXPECT_EQ(field.text(), QString());
    bar.Item(QStringLiteral("EditUndo"))->trigger();
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
}

TEST(MenuEnabling, LoggingItemsFollowPageFolderAndLog) {
    const struct {
        int page, count;
        bool folder, logging;
        LoggingItemStates expected;
    } cases[] = {
        {2, 3, true, false, {false, false}},   // Setup page
        {2, 3, true, true, {false, false}},    // Setup page, whatever is logging
        {0, 3, false, false, {false, false}},  // no logging folder
        {1, 3, false, true, {false, true}},    // no folder, yet the open log can be stopped
        {0, 3, true, false, {true, false}},
        {1, 3, true, true, {false, true}},
        {0, 1, true, false, {false, false}},   // only the Setup page
    };
    for (const auto& c : cases)
        EXPECT_EQ(loggingItemStates(c.page, c.count, c.folder, c.logging), c.expected)
            << c.page << "/" << c.count << " folder " << c.folder << " logging " << c.logging;
}

TEST_F(MenuBarTest, EveryCommandItemIsBoundAndNoOtherItem) {
    testApp().AddMenuHandlers();
    openWindow(1);
    const QStringList unbound = {"FileQuit", "EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear",
                                 "EditSelectAll", "EditSeparator1", "EditSeparator2", "UntitledSeparator0",
                                 "UntitledSeparator", "EditSetTextFont", "EditSetTextSize"};
    int bound = 0;
    for (const auto* menu : {&kFileMenu, &kEditMenu})
        for (const ExpectedItem& e : *menu) {
            const QString name = QString::fromUtf8(e.name);
            EXPECT_EQ(MainMenuBar::instance().IsBound(name), !unbound.contains(name)) << e.name;
            bound += MainMenuBar::instance().IsBound(name) ? 1 : 0;
        }
    EXPECT_EQ(bound, 20);
    EXPECT_FALSE(MainMenuBar::instance().IsBound(QStringLiteral("FileMenu")));
    EXPECT_FALSE(MainMenuBar::instance().IsBound(QStringLiteral("EditMenu")));
}

TEST_F(MenuBarTest, ClearDecodesFromTheMenuEmptiesTheSelectedPane) {
    Window1& w = openWindow(2);
    w.tab(0).controls().TextAreaDecode->setPlainText(QStringLiteral("ZCZC"));
    w.tab(1).controls().TextAreaDecode->setPlainText(QStringLiteral("NNNN"));
    w.TabPanel1()->setCurrentIndex(1);
    MainMenuBar::instance().Item(QStringLiteral("EditClearDecodes"))->trigger();
    EXPECT_EQ(w.tab(0).controls().TextAreaDecode->toPlainText(), QStringLiteral("ZCZC"));
    EXPECT_TRUE(w.tab(1).controls().TextAreaDecode->toPlainText().isEmpty());
}

// Whatever the user does at the keyboard or in the Edit menu, a pane keeps
// its decoded text and the selection in it; Copy still copies, and text the
// program appends afterwards still arrives.
TEST_F(MenuBarTest, KeysAndEditItemsLeaveAPanesDecodedTextAlone) {
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers](Window1& w) { QTest::keyClick(w.tab(0).controls().TextAreaDecode, k, modifiers); };
    };
    const auto item = [](const char* name) {
        return [name](Window1&) { MainMenuBar::instance().Item(QString::fromUtf8(name))->trigger(); };
    };
    const struct {
        const char* what;
        std::function<void(Window1&)> act;
    } cases[] = {
        {"Ctrl+X", key(Qt::Key_X, Qt::ControlModifier)},
        {"Ctrl+V", key(Qt::Key_V, Qt::ControlModifier)},
        {"Ctrl+Z", key(Qt::Key_Z, Qt::ControlModifier)},
        {"Delete key", key(Qt::Key_Delete)},
        {"Backspace", key(Qt::Key_Backspace)},
        {"typing", [](Window1& w) { QTest::keyClicks(w.tab(0).controls().TextAreaDecode, QStringLiteral("typed")); }},
        {"Cut item", item("EditCut")},
        {"Paste item", item("EditPaste")},
        {"Delete item", item("EditClear")},
        {"Undo item", item("EditUndo")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window1& w = openWindow(1);
        w.show();
        w.activateWindow();
        w.tab(0).controls().TextAreaDecode->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.tab(0).controls().TextAreaDecode; }, 5000));
        w.receiver().channel(0).WriteDecodedText(QStringLiteral("ZCZC EA12\nGALE WARNING\n"));
        const QString decoded = w.tab(0).controls().TextAreaDecode->toPlainText();
        ASSERT_FALSE(decoded.isEmpty());
        QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));

        QTest::keyClick(w.tab(0).controls().TextAreaDecode, Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(w.tab(0).controls().TextAreaDecode->textCursor().selectedText().size(), decoded.size());
        c.act(w);
        EXPECT_EQ(w.tab(0).controls().TextAreaDecode->toPlainText(), decoded);
        EXPECT_EQ(w.tab(0).controls().TextAreaDecode->textCursor().selectedText().size(), decoded.size());

        QTest::keyClick(w.tab(0).controls().TextAreaDecode, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), decoded);
        w.receiver().channel(0).WriteDecodedText(QStringLiteral("NNNN"));
        EXPECT_EQ(w.tab(0).controls().TextAreaDecode->toPlainText(), decoded + QStringLiteral("NNNN"));
    }
}

TEST_F(MenuBarTest, TheMainWindowShowsTheBarAboveItsDesignSizedContent) {
    Window1& w = openWindow(1);
    EXPECT_EQ(w.menuBar(), &MainMenuBar::instance());
    QApplication::processEvents();
    EXPECT_EQ(w.TabPanel1()->size(), QSize(Window1::kDesignWidth, Window1::kDesignHeight));
    window.reset();
    // The bar outlives the window and serves the next one.
    MainMenuBar& bar = MainMenuBar::instance();
    EXPECT_EQ(bar.parent(), nullptr);
    openWindow(1);
    EXPECT_EQ(window->menuBar(), &bar);
    QApplication::processEvents();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(window->TabPanel1()->size(), QSize(Window1::kDesignWidth, Window1::kDesignHeight));
}

TEST_F(MenuBarTest, EnablingEventSetsTheLoggingItemsOfTheSelectedDecoder) {
    Window1& w = openWindow(2);
    QTemporaryDir folder;
    w.receiver().channel(1).StartLog(folder.path());
    ASSERT_TRUE(w.receiver().channel(1).IsLogging());
    ASSERT_TRUE(w.receiver().channel(1).Text().isEmpty()) << "no notice: the log started";
    MainMenuBar& bar = MainMenuBar::instance();
    QAction* start = bar.Item(QStringLiteral("FileStartLoggingThisDecoder"));
    QAction* stop = bar.Item(QStringLiteral("FileStopLoggingThisDecoder"));
    const struct {
        bool folder;
        int page;
        bool start, stop;
    } cases[] = {{true, 0, true, false}, {true, 1, false, true}, {true, 2, false, false},
                 // The folder choice cancelled while decoder 1 logs: its log can still be stopped.
                 {false, 0, false, false}, {false, 1, false, true}, {false, 2, false, false}};
    for (const auto& c : cases) {
        if (c.folder)
            settings().loggingDirectory = folder.path();
        else
            settings().loggingDirectory.reset();
        w.TabPanel1()->setCurrentIndex(c.page);
        emit bar.Submenu(QStringLiteral("FileMenu"))->aboutToShow();
        EXPECT_EQ(start->isEnabled(), c.start) << c.page << " folder " << c.folder;
        EXPECT_EQ(stop->isEnabled(), c.stop) << c.page << " folder " << c.folder;
    }
    w.receiver().channel(1).StopLog();
}

TEST_F(MenuBarTest, CheckMarksFollowTheSettingsWhenTheWindowOpens) {
    for (const bool on : {true, false}) {
        settings().prefsAutoScrollMessagesWindows = on;
        settings().prefsLockControls = !on;
        openWindow(1);
        MainMenuBar& bar = MainMenuBar::instance();
        EXPECT_EQ(bar.Item(QStringLiteral("EditAutoScrollMessagesWindows"))->isChecked(), on);
        EXPECT_EQ(bar.Item(QStringLiteral("EditLockControls"))->isChecked(), !on);
        window.reset();
    }
}

TEST_F(MenuBarTest, SizeSubmenuOffersSixToThirtyAndFontSubmenuTheInstalledFonts) {
    openWindow(1);
    MainMenuBar& bar = MainMenuBar::instance();
    QStringList sizes;
    for (const QAction* item : bar.Submenu(QStringLiteral("EditSetTextSize"))->actions())
        sizes << item->text();
    QStringList expected;
    for (int s = 6; s <= 30; ++s)
        expected << QString::number(s);
    EXPECT_EQ(sizes, expected);
    const QList<QAction*> fonts = bar.Submenu(QStringLiteral("EditSetTextFont"))->actions();
    QStringList fontNames;
    for (const QAction* item : fonts)
        fontNames << item->text();
    EXPECT_EQ(fontNames, fontMenuFamilies(QFontDatabase::families()));
    EXPECT_EQ(fontNames.removeDuplicates(), 0);

    // The items leave with the window that filled them.
    window.reset();
    EXPECT_TRUE(bar.Submenu(QStringLiteral("EditSetTextSize"))->actions().isEmpty());
}

TEST_F(MenuBarTest, ChoosingASizeOrFontStoresIt) {
    openWindow(1);
    MainMenuBar& bar = MainMenuBar::instance();
    const QList<QAction*> sizes = bar.Submenu(QStringLiteral("EditSetTextSize"))->actions();
    sizes.at(0)->trigger();
    EXPECT_EQ(settings().prefsTextSize, 6);
    sizes.at(24)->trigger();
    EXPECT_EQ(settings().prefsTextSize, 30);
    for (const QAction* item : sizes)
        EXPECT_FALSE(item->isChecked());

    const QList<QAction*> fonts = bar.Submenu(QStringLiteral("EditSetTextFont"))->actions();
    if (fonts.isEmpty())
        GTEST_SKIP() << "no fonts installed";
    fonts.at(0)->trigger();
    EXPECT_EQ(settings().prefsTextFont, fonts.at(0)->text());
}

}  // namespace
