#include "reference/SkedCommands.h"

#include "common/TextNumber.h"

namespace {
// Enough digits for any frequency with its fraction, few enough to hide
// binary rounding (518 - 1.7 reads 516.3).
constexpr int kSignificantDigits = 10;
}  // namespace

QString dialFrequencyText(const QString& khzCell, std::int64_t centreFrequencyHz) {
    const double dial = numericValueOfText(khzCell) - double(centreFrequencyHz) / 1000.0;
    return QString::number(dial, 'g', kSignificantDigits);
}

QString cellClickClipboardText(const QString& cellText, int column, bool shiftDown, std::int64_t centreFrequencyHz) {
    if (column == kKhzColumn && shiftDown)
        return dialFrequencyText(cellText, centreFrequencyHz);
    return cellText;
}

std::vector<NavAreaMenuItem> navAreaMenuItems(const QStringList& navAreas, const QStringList& ignored) {
    std::vector<NavAreaMenuItem> items;
    for (qsizetype k = 0; k < navAreas.size(); ++k)
        items.push_back({navAreas[k], int(k), !ignored.contains(navAreas[k])});
    items.push_back({QStringLiteral("Select All"), kSelectAllTag, false});
    items.push_back({QStringLiteral("Deselect All"), kDeselectAllTag, false});
    return items;
}

void applyNavAreaChoice(int tag, const QStringList& navAreas, QStringList& ignored) {
    if (tag == kSelectAllTag) {
        ignored.clear();
    } else if (tag == kDeselectAllTag) {
        ignored = navAreas;
    } else if (tag >= 0 && tag < navAreas.size()) {
        const QString& label = navAreas[tag];
        const qsizetype at = ignored.indexOf(label);
        if (at < 0)
            ignored.append(label);
        else
            ignored.removeAt(at);
    }
}
