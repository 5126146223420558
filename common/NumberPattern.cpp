#include "common/NumberPattern.h"

#include <cmath>

QString formatNumber(double value, const QString& pattern) {
    QString body = pattern;
    const bool signShown = body.startsWith(QLatin1Char('-'));
    if (signShown)
        body.remove(0, 1);

    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? body : body.left(point);
    const QString fractionPart = point < 0 ? QString() : body.mid(point + 1);
    const int decimals = int(fractionPart.size());
    const int minimumIntegerDigits = int(integerPart.count(QLatin1Char('0')));

    const bool negative = value < 0;
    QString digits = QString::number(std::fabs(value), 'f', decimals);
    QString whole = decimals > 0 ? digits.left(digits.size() - decimals - 1) : digits;
    const QString fraction = decimals > 0 ? digits.right(decimals) : QString();

    if (whole == QLatin1String("0") && minimumIntegerDigits == 0 && decimals > 0)
        whole.clear();
    while (whole.size() < minimumIntegerDigits)
        whole.prepend(QLatin1Char('0'));

    QString out = whole;
    if (decimals > 0)
        out += QLatin1Char('.') + fraction;
    const bool allZero = QString(out).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty();
    if (negative && signShown && !allZero)
        out.prepend(QLatin1Char('-'));
    return out;
}
