#include "ui/MainMenuBar.h"

#include "ui/MenuTable.h"
#include "ui/StandardEditCommand.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <algorithm>

namespace {

QPointer<MainMenuBar> theBar;

bool isApplicationCommand(const char* name) {
    const auto& names = applicationCommandNames();
    return std::any_of(names.begin(), names.end(), [name](const char* n) { return qstrcmp(n, name) == 0; });
}

}  // namespace

MainMenuBar& MainMenuBar::instance() {
    if (theBar.isNull())
        theBar = new MainMenuBar;  // a window that shows it takes it in and hands it back
    return *theBar;
}

MainMenuBar::MainMenuBar() {
    setObjectName(QStringLiteral("MainMenuBar"));
    Untitled0();
    Untitled1();
}

void MainMenuBar::Untitled0() { BuildMenu(mainMenuTable().at(0)); }

void MainMenuBar::Untitled1() { BuildMenu(mainMenuTable().at(1)); }

void MainMenuBar::BuildMenu(const MenuEntry& menuEntry) {
    QMenu* menu = addMenu(QString::fromUtf8(menuEntry.caption));
    menu->setObjectName(QString::fromUtf8(menuEntry.name));
    menu->menuAction()->setObjectName(QString::fromUtf8(menuEntry.name));

    for (const MenuItemEntry& entry : menuEntry.items) {
        const QString name = QString::fromUtf8(entry.name);
        QAction* item = nullptr;
        switch (entry.kind) {
        case MenuItemKind::Separator:
            item = menu->addSeparator();
            break;
        case MenuItemKind::Submenu: {
            QMenu* submenu = menu->addMenu(QString::fromUtf8(entry.caption));
            submenu->setObjectName(name);
            item = submenu->menuAction();
            break;
        }
        default:
            item = menu->addAction(QString::fromUtf8(entry.caption));
            break;
        }
        item->setObjectName(name);
        item->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut), QKeySequence::PortableText));
        item->setMenuRole(entry.kind == MenuItemKind::ApplicationMenu ? QAction::AboutRole
                          : entry.kind == MenuItemKind::Quit        ? QAction::QuitRole
                                                                       : QAction::NoRole);
        if (entry.kind == MenuItemKind::Checked)
            SetCheckMark(item, false);
        // Quit and the application's own commands answer their keys in every
        // window; the others only in the main window, which shows the bar.
        if (entry.kind == MenuItemKind::Quit || isApplicationCommand(entry.name))
            item->setShortcutContext(Qt::ApplicationShortcut);

        if (entry.kind == MenuItemKind::Quit) {
            connect(item, &QAction::triggered, this, [] { QCoreApplication::quit(); });
        } else if (const auto command = standardEditCommandOf(name)) {
            connect(item, &QAction::triggered, this, [command] { runStandardEditCommand(*command); });
        } else if (entry.kind == MenuItemKind::Plain || entry.kind == MenuItemKind::Checked ||
                   entry.kind == MenuItemKind::ApplicationMenu) {
            connect(item, &QAction::triggered, this, [this, item](bool checked) { Choose(item, checked); });
        }
    }
}

// Qt flips a checkable item's mark before it reports the choice; the mark is
// put back so that the bound handler alone decides it.
void MainMenuBar::Choose(QAction* item, bool checkedAfterToggle) {
    if (item->isCheckable())
        item->setChecked(!checkedAfterToggle);
    Invoke(item->objectName());
}

QAction* MainMenuBar::Item(const QString& name) const {
    for (QAction* item : findChildren<QAction*>(name))
        return item;
    return nullptr;
}

QMenu* MainMenuBar::Submenu(const QString& name) const {
    QAction* item = Item(name);
    return item == nullptr ? nullptr : item->menu();
}

void MainMenuBar::Bind(const QString& name, QObject* owner, Handler handler) {
    bindings_[name] = Binding{owner, std::move(handler)};
}

bool MainMenuBar::IsBound(const QString& name) const {
    const auto it = bindings_.find(name);
    return it != bindings_.end() && !it->second.owner.isNull();
}

bool MainMenuBar::Invoke(const QString& name) {
    if (!IsBound(name))
        return false;
    const Handler handler = bindings_.at(name).handler;  // a handler may rebind while it runs
    return handler();
}

void MainMenuBar::SetCheckMark(QAction* item, bool checked) {
    item->setCheckable(true);
    item->setChecked(checked);
}
