#pragma once

#include <QString>

#include <cstdint>

// What the Setup page's fields and popups store. A text that does not start
// with a number stores 0; nothing is refused.

// Whole-number settings (centre frequency, re-lock wait, auto-clear length,
// the rows of the two popups): the number the text begins with, toward zero.
std::int64_t wholeNumberSetting(const QString& text);

// The timestamp period in minutes keeps its fraction: "0.5" is 30 seconds.
double timestampPeriodSetting(const QString& text);
