#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The schedule list's own commands without the window: what a cell click
// copies, and the contextual menu that hides or shows NAVAREAs.

inline constexpr int kKhzColumn = 0;
inline constexpr int kSelectAllTag = 200;
inline constexpr int kDeselectAllTag = 201;

// The receiver's dial frequency for a station on the kHz shown in `khzCell`:
// that number (0 when the text is not one) less the audio centre frequency
// in kHz, in plain number text ("516.3").
QString dialFrequencyText(const QString& khzCell, std::int64_t centreFrequencyHz);

// What a click on a cell puts on the clipboard: the cell's text, or with
// Shift on the kHz column the dial frequency.
QString cellClickClipboardText(const QString& cellText, int column, bool shiftDown, std::int64_t centreFrequencyHz);

struct NavAreaMenuItem {
    QString text;
    int tag = 0;
    bool checked = false;
};

// One item per label (checked while the area is shown), then "Select All"
// and "Deselect All".
std::vector<NavAreaMenuItem> navAreaMenuItems(const QStringList& navAreas, const QStringList& ignored);

// Applies a chosen menu item to the list of hidden areas: Select All empties
// it, Deselect All hides every area, an area's item hides it or, when hidden,
// removes its first copy. A tag that names no item changes nothing.
void applyNavAreaChoice(int tag, const QStringList& navAreas, QStringList& ignored);
