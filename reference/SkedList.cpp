#include "reference/SkedList.h"

#include "common/NumberPattern.h"
#include "common/TextNumber.h"
#include "decoding/ClockTitle.h"

#include <cmath>

namespace {

const QString kMfKhzPattern = QStringLiteral("####");
const QString kHfKhzPattern = QStringLiteral("####.0");
const QString kUtcPattern = QStringLiteral("0000");

QString utcText(const SkedEntryClass& entry) { return formatNumber(double(entry.time), kUtcPattern); }

}  // namespace

std::vector<SkedRow> mfRows(const std::vector<SkedEntryClass>& mfSkeds, bool on518, const QStringList& ignored) {
    std::vector<SkedRow> rows;
    for (const SkedEntryClass& entry : mfSkeds) {
        if ((entry.frequency == 518.0) != on518)
            continue;
        if (ignored.contains(entry.navarea))
            continue;
        rows.push_back({formatNumber(entry.frequency, kMfKhzPattern), utcText(entry), entry.callsign, entry.id,
                        entry.location, entry.country, entry.navarea});
    }
    return rows;
}

std::vector<SkedRow> hfRows(const std::vector<SkedEntryClass>& hfSkeds) {
    std::vector<SkedRow> rows;
    for (const SkedEntryClass& entry : hfSkeds)
        rows.push_back({formatNumber(entry.frequency, kHfKhzPattern), utcText(entry), entry.callsign, QString(),
                        entry.location, entry.country, QString()});
    return rows;
}

std::vector<SkedRow> bandRows(int band, const std::vector<SkedEntryClass>& mfSkeds,
                              const std::vector<SkedEntryClass>& hfSkeds, const QStringList& ignored) {
    switch (band) {
    case kBand518:
        return mfRows(mfSkeds, true, ignored);
    case kBandOtherMf:
        return mfRows(mfSkeds, false, ignored);
    case kBandHf:
        return hfRows(hfSkeds);
    default:
        return {};
    }
}

QString columnWidthsFor(int band) {
    return band == kBandHf ? QStringLiteral("80,50,75,0,*,*,0") : QStringLiteral("55,50,75,40,*,*,80");
}

std::vector<int> resolveColumnWidths(const QString& layout, int available) {
    const QStringList parts = layout.split(QLatin1Char(','));
    std::vector<int> widths;
    int fixed = 0;
    int shares = 0;
    for (const QString& part : parts) {
        if (part.trimmed() == QLatin1String("*")) {
            widths.push_back(-1);
            ++shares;
        } else {
            const int width = std::max(0, part.trimmed().toInt());
            widths.push_back(width);
            fixed += width;
        }
    }
    const int rest = std::max(0, available - fixed);
    for (int& width : widths)
        if (width < 0)
            width = rest / shares;
    return widths;
}

std::optional<ListPosition> currentPosition(const std::vector<QString>& utcCells, std::int64_t timeOfDay,
                                            int visibleRows) {
    for (std::size_t i = 0; i < utcCells.size(); ++i) {
        if (wholePart(numericValueOfText(utcCells[i])) < timeOfDay)
            continue;
        const int before = int(i) - 1;
        const double top = std::trunc(double(before) - double(visibleRows) / 2.0 + 1.0);
        return ListPosition{std::max(before, 0), std::max(int(top), 0)};
    }
    return std::nullopt;
}

int visibleRowCount(int listHeight, int rowHeight) {
    if (rowHeight <= 0)
        return 0;
    return int(std::trunc(double(listHeight) / double(rowHeight)));
}

std::int64_t timeOfDay(const QDateTime& time) {
    const QTime utc = time.toUTC().time();
    return std::int64_t(utc.hour()) * 100 + utc.minute();
}

QString skedWindowTitle(std::size_t mfCount, std::size_t hfCount, const QDateTime& time) {
    return QStringLiteral("Number of Schedules: %1 MF and %2 HF / %3 UTC")
        .arg(mfCount)
        .arg(hfCount)
        .arg(utcClockText(time));
}
