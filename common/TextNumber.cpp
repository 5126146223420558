#include "common/TextNumber.h"

#include <cmath>
#include <limits>

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

qsizetype skipDigits(const QString& text, qsizetype i) {
    while (i < text.size() && isDigit(text.at(i)))
        ++i;
    return i;
}

}  // namespace

double numericValueOfText(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    const qsizetype integerStart = i;
    i = skipDigits(text, i);
    bool anyDigit = i > integerStart;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        const qsizetype fractionStart = i + 1;
        const qsizetype fractionEnd = skipDigits(text, fractionStart);
        if (fractionEnd > fractionStart || anyDigit) {
            anyDigit = anyDigit || fractionEnd > fractionStart;
            i = fractionEnd;
        }
    }
    if (!anyDigit)
        return 0.0;
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype e = i + 1;
        if (e < text.size() && (text.at(e) == QLatin1Char('-') || text.at(e) == QLatin1Char('+')))
            ++e;
        const qsizetype exponentEnd = skipDigits(text, e);
        if (exponentEnd > e)
            i = exponentEnd;
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

std::int64_t wholePart(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double kLimit = 9.2233720368547758e18;
    if (value >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(value));
}
