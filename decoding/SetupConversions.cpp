#include "decoding/SetupConversions.h"

#include "common/TextNumber.h"

std::int64_t wholeNumberSetting(const QString& text) {
    return wholePart(numericValueOfText(text));
}

double timestampPeriodSetting(const QString& text) {
    return numericValueOfText(text);
}
