#include "decoding/ClockTitle.h"

#include "common/NumberPattern.h"

QString clockTitle(const QDateTime& utc) {
    const QTime time = utc.toUTC().time();
    const QString twoDigits = QStringLiteral("00");
    return QStringLiteral("Kestrun ") + formatNumber(time.hour(), twoDigits) + QLatin1Char(':') +
           formatNumber(time.minute(), twoDigits) + QLatin1Char(':') + formatNumber(time.second(), twoDigits) +
           QStringLiteral(" UTC");
}
