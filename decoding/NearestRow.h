#pragma once

#include <QStringList>

#include <cstdint>

// The row of a popup whose number lies nearest the value. Distances are
// truncated to whole numbers, so a difference below 1 counts as 0, and of
// rows at the same distance the first wins; no rows gives row 0.
int nearestRow(const QStringList& rows, std::int64_t value);
