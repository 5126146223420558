#include "app/NavAreas.h"

namespace {

QString roman(int n) {
    static const struct { int value; const char* numeral; } kDigits[] = {
        {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    QString out;
    for (const auto& digit : kDigits) {
        while (n >= digit.value) {
            out += QLatin1String(digit.numeral);
            n -= digit.value;
        }
    }
    return out;
}

}  // namespace

QStringList navAreaLabels() {
    QStringList labels;
    for (int area = 1; area <= 21; ++area)
        labels << QString::number(area) + QStringLiteral("  ") + roman(area);
    return labels;
}
