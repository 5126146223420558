#include "decoding/ClockTitle.h"

#include "common/NumberPattern.h"

QString utcClockText(const QDateTime& time) {
    const QTime utc = time.toUTC().time();
    const QString twoDigits = QStringLiteral("00");
    return formatNumber(utc.hour(), twoDigits) + QLatin1Char(':') + formatNumber(utc.minute(), twoDigits) +
           QLatin1Char(':') + formatNumber(utc.second(), twoDigits);
}

QString clockTitle(const QDateTime& utc) {
    return QStringLiteral("Kestrun ") + utcClockText(utc) + QStringLiteral(" UTC");
}
