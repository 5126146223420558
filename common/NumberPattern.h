#pragma once

#include <QString>

// Formats a number by pattern: "0" is a digit always shown (zero-filled),
// "#" a digit shown only when significant, "." the decimal point, and a
// leading "-" shows a minus sign for negative values. A value with more
// integer digits than the pattern shows all of them. Zero under an all-"#"
// integer part shows as "0".
QString formatNumber(double value, const QString& pattern);
