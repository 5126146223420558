#pragma once

#include <QString>

#include <cstdint>

// The number written at the start of a text (leading blanks, a sign, digits,
// a decimal part and an exponent are accepted); the rest is ignored, and a
// text that does not start with a number gives 0: "59.wav" gives 59.
double numericValueOfText(const QString& text);

// The value truncated toward zero to a signed 64-bit integer (12.9 gives 12,
// -0.5 gives 0); values beyond the range saturate, NaN gives 0.
std::int64_t wholePart(double value);
