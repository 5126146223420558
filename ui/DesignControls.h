#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// Controls with the window's design defaults: the system font, black text,
// white text-field backgrounds, unchecked boxes.
enum class LabelBackground { Transparent, Opaque };

// The background and text colours of a text field or text area while it is
// enabled; disabled, it keeps the platform's disabled look.
void setTextColours(QWidget& control, const QColor& background, const QColor& text);

// Gives a tab page the background that the tab panel's style paints behind
// its pages, as its own Window colour. Opaque labels on the page fill with
// that colour and so match the page instead of standing out as boxes.
void fillWithTabPageBackground(QWidget& page, const QTabWidget& tabs);

// An opaque label fills with its page's background.
QLabel* newLabel(const QString& text, LabelBackground background, QColor textColour = Qt::black);
QLineEdit* newTextField();
QCheckBox* newCheckBox(const QString& caption);
QComboBox* newPopupMenu(const QStringList& rows);
