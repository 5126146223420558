#pragma once

#include <QString>

#include <optional>

// The standard editing commands of the Edit menu, carried out on the widget
// that has the keyboard focus the way that widget does them itself.
enum class StandardEditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

// The command of a standard editing item ("EditCopy" and so on), or none.
std::optional<StandardEditCommand> standardEditCommandOf(const QString& itemName);

void runStandardEditCommand(StandardEditCommand command);
