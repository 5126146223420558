#include "ui/Window1.h"

#include "settings/SettingsStore.h"
#include "ui/FontFamilies.h"
#include "ui/FontMenuItems.h"
#include "ui/MainMenuBar.h"
#include "ui/MenuEnabling.h"
#include "ui/WindowCommands.h"

#include <QFontDatabase>
#include <QMenu>
#include <QTabWidget>

// The main window's share of the menu bar: installing it, binding the
// window's commands, enabling the logging items, and the font and size items.

namespace {

constexpr int kSmallestTextSize = 6;
constexpr int kLargestTextSize = 30;

}  // namespace

void Window1::InstallMenuBar() {
    MainMenuBar& bar = MainMenuBar::instance();
    setMenuBar(&bar);
    // A bar inside the window takes its height from the window's; the
    // window grows by as much so that its content keeps the design size.
    if (!bar.isNativeMenuBar())
        resize(width(), height() + bar.sizeHint().height());
}

// The bar outlives the window: it is handed back before the window goes.
void Window1::ReleaseMenuBar() {
    MainMenuBar& bar = MainMenuBar::instance();
    if (bar.parent() == this)
        bar.setParent(nullptr);
}

void Window1::AddMenuHandlers() {
    MainMenuBar& bar = MainMenuBar::instance();
    for (const WindowCommand& command : windowCommands())
        bar.Bind(QString::fromUtf8(command.name), this, [this, handler = command.handler] { return (this->*handler)(); });
    connect(bar.Submenu(QStringLiteral("FileMenu")), &QMenu::aboutToShow, this, [this] { Event_EnableMenuItems(); });
}

void Window1::Event_EnableMenuItems() {
    const int page = tabPanel1_->currentIndex();
    const int count = tabPanel1_->count();
    const bool decoderPage = page >= 0 && page < count - 1;
    const LoggingItemStates states = loggingItemStates(page, count, settings_.loggingDirectory.has_value(),
                                                       decoderPage && receiver_.channel(page).IsLogging());
    MainMenuBar& bar = MainMenuBar::instance();
    bar.Item(QStringLiteral("FileStartLoggingThisDecoder"))->setEnabled(states.start);
    bar.Item(QStringLiteral("FileStopLoggingThisDecoder"))->setEnabled(states.stop);
}

void Window1::FillFontAndSizeMenus() {
    MainMenuBar& bar = MainMenuBar::instance();
    QMenu* fonts = bar.Submenu(QStringLiteral("EditSetTextFont"));
    for (const QString& family : fontMenuFamilies(QFontDatabase::families()))
        fonts->addAction(new AddFontClass(family, settings_, *this));
    QMenu* sizes = bar.Submenu(QStringLiteral("EditSetTextSize"));
    for (int size = kSmallestTextSize; size <= kLargestTextSize; ++size)
        sizes->addAction(new AddSizeClass(QString::number(size), settings_, *this));
}

void Window1::SetMenuCheckMarksFromPrefs() {
    MainMenuBar& bar = MainMenuBar::instance();
    MainMenuBar::SetCheckMark(bar.Item(QStringLiteral("EditAutoScrollMessagesWindows")),
                              settings_.prefsAutoScrollMessagesWindows);
    MainMenuBar::SetCheckMark(bar.Item(QStringLiteral("EditLockControls")), settings_.prefsLockControls);
}
