#pragma once

#include <QMenuBar>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

struct MenuEntry;

// The application's single menu bar with the File and Edit menus. The same
// bar serves the application and the main window. Commands reach their code
// through the item's name: the application and the main window each bind
// their handlers to item names, and choosing an item runs the handler bound
// to its name.
class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // A bound command; true means the command was handled.
    using Handler = std::function<bool()>;

    // The single bar; the first call builds it.
    static MainMenuBar& instance();

    // The item of that name anywhere in the bar (a title item, a command, a
    // separator or a submenu holder), or null.
    QAction* Item(const QString& name) const;
    // The menu of a title item or submenu holder, or null.
    QMenu* Submenu(const QString& name) const;

    // Binds the handler to the item name for as long as the owner lives.
    void Bind(const QString& name, QObject* owner, Handler handler);
    bool IsBound(const QString& name) const;
    // Runs the handler bound to the name; false when none is bound.
    bool Invoke(const QString& name);

    // Sets or clears an item's check mark; the program alone decides the marks.
    static void SetCheckMark(QAction* item, bool checked);

private:
    MainMenuBar();
    void Untitled0();  // the File menu
    void Untitled1();  // the Edit menu
    void BuildMenu(const MenuEntry& menuEntry);
    void Choose(QAction* item, bool checkedAfterToggle);

    struct Binding {
        QPointer<QObject> owner;
        Handler handler;
    };
    std::map<QString, Binding> bindings_;
};
