#include "decoding/PeriodicTimestamps.h"

#include "common/TextNumber.h"

namespace {

QDateTime startOfMinute(const QDateTime& time) {
    const QTime t = time.time();
    return QDateTime(time.date(), QTime(t.hour(), t.minute()), Qt::UTC);
}

QDateTime fromUtcSeconds(double seconds) {
    return QDateTime::fromMSecsSinceEpoch(wholePart(seconds * 1000.0), Qt::UTC);
}

}  // namespace

double utcSeconds(const QDateTime& time) { return double(time.toMSecsSinceEpoch()) / 1000.0; }

PeriodicTimestampStep periodicTimestampStep(double intervalMinutes, const QDateTime& nowUtc, double nextDue) {
    const QDateTime now = nowUtc.toUTC();
    const double nowSeconds = utcSeconds(now);
    if (!(intervalMinutes > 0.0) || nowSeconds < nextDue)
        return {false, nextDue};

    const double intervalSeconds = intervalMinutes * 60.0;
    // A period under one minute is never "whole minutes", also when its whole
    // seconds come to 0: aligning it to a minute start would put the next due
    // time in the past and print on every tick.
    const std::int64_t wholeSeconds = wholePart(intervalSeconds);
    const bool wholeMinutes = wholeSeconds >= 60 && wholeSeconds % 60 == 0;
    if (nextDue <= 0.0) {
        const QDateTime due = wholeMinutes ? startOfMinute(now).addSecs(60) : now.addSecs(1);
        return {false, utcSeconds(due)};
    }
    if (wholeMinutes)
        return {true, utcSeconds(startOfMinute(fromUtcSeconds(nowSeconds + intervalSeconds + 2.0)))};
    return {true, nowSeconds + intervalSeconds};
}
