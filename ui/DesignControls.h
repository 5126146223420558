#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// Controls with the window's design defaults: the system font, black text,
// white text-field backgrounds, unchecked boxes.
enum class LabelBackground { Transparent, Opaque };

// The background and text colours of a text field or text area while it is
// enabled; disabled, it keeps the platform's disabled look.
void setTextColours(QWidget& control, const QColor& background, const QColor& text);

QLabel* newLabel(const QString& text, LabelBackground background, QColor textColour = Qt::black);
QLineEdit* newTextField();
QCheckBox* newCheckBox(const QString& caption);
QComboBox* newPopupMenu(const QStringList& rows);
