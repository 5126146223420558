#include "decoding/NearestRow.h"

#include "common/TextNumber.h"

#include <cmath>
#include <optional>

int nearestRow(const QStringList& rows, std::int64_t value) {
    // Long double holds every 64-bit value exactly, so rows near the ends of
    // the range still differ in distance; no starting bound, so a value however
    // far from every row still gets the nearest.
    std::optional<long double> best;
    int chosen = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const long double v = numericValueOfText(rows[i]);
        const long double distance = std::trunc(std::fabs(v - static_cast<long double>(value)));
        if (!best || distance < *best) {
            best = distance;
            chosen = i;
        }
    }
    return chosen;
}
