/*
 * Forwards these helpers to the user-hints functions, the tool tip with the settings.
 */
#include "app/App.h"

#include "ui/UserHints.h"

void App::MyShowToolTip(const QString& text) const { showToolTip(settings_, text); }

void App::ScrollTextAreaToEnd(QTextEdit* area) const { scrollTextAreaToEnd(area); }
