#pragma once

class QString;
class QTextEdit;
struct SettingsStore;

// Shows a tooltip just below the mouse pointer, unless tooltips are switched off.
void showToolTip(const SettingsStore& settings, const QString& text);

// Scrolls a text area so that it shows the end of its text.
void scrollTextAreaToEnd(QTextEdit* area);
