#pragma once

#include "reference/SkedEntry.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The rows of the schedule list, its column widths and the row that is
// current at a time of day: the window's list logic without the window.

enum SkedBand : int { kBand518 = 0, kBandOtherMf = 1, kBandHf = 2 };

// Cells in list order: kHz, UTC, Callsign, ID, Location, Country, Nav Area.
using SkedRow = std::array<QString, 7>;

// Rows of the MF entries of exactly 518 kHz (on518 true) or of any other
// frequency, leaving out entries whose NAVAREA is in `ignored`.
std::vector<SkedRow> mfRows(const std::vector<SkedEntryClass>& mfSkeds, bool on518, const QStringList& ignored);
std::vector<SkedRow> hfRows(const std::vector<SkedEntryClass>& hfSkeds);
// The rows of a band (0, 1 or 2); none for any other value.
std::vector<SkedRow> bandRows(int band, const std::vector<SkedEntryClass>& mfSkeds,
                              const std::vector<SkedEntryClass>& hfSkeds, const QStringList& ignored);

// The column widths of a band, one entry per column: a number of points,
// "*" for an equal share of what is left, 0 for a hidden column.
QString columnWidthsFor(int band);
// Widths in points of the columns of `layout` in a list `available` points wide.
std::vector<int> resolveColumnWidths(const QString& layout, int available);

// Where the list goes for a time of day: the row to select and the index of
// the topmost row shown.
struct ListPosition {
    int selectedRow = 0;
    int scrollPosition = 0;
};
// The row before the first whose UTC cell is at or after `timeOfDay` (HHMM),
// shown about half a list height down; none when no row is that late.
std::optional<ListPosition> currentPosition(const std::vector<QString>& utcCells, std::int64_t timeOfDay,
                                            int visibleRows);
// Whole rows that fit a list of this height.
int visibleRowCount(int listHeight, int rowHeight);

// The UTC time of day as HHMM (14:05 is 1405).
std::int64_t timeOfDay(const QDateTime& time);
// "Number of Schedules: 57 MF and 12 HF / 09:05:00 UTC".
QString skedWindowTitle(std::size_t mfCount, std::size_t hfCount, const QDateTime& time);
