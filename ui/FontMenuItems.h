#pragma once

#include <QAction>
#include <QPointer>

struct SettingsStore;
class Window1;

// An item of the "Set Text Font" submenu: one installed font. Choosing it
// makes that font the text font of every decoder pane.
class AddFontClass : public QAction {
    Q_OBJECT
public:
    AddFontClass(const QString& fontName, SettingsStore& settings, Window1& window);
    // Returns false: the choice is not reported as handled.
    bool Event_Action();

private:
    SettingsStore& settings_;
    QPointer<Window1> window_;
};

// An item of the "Set Text Size" submenu: one size in points, "6" to "30".
class AddSizeClass : public QAction {
    Q_OBJECT
public:
    AddSizeClass(const QString& sizeText, SettingsStore& settings, Window1& window);
    bool Event_Action();

private:
    SettingsStore& settings_;
    QPointer<Window1> window_;
};
