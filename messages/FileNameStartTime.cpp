#include "messages/FileNameStartTime.h"

#include "common/TextNumber.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <optional>

namespace messages {

namespace {

// The fields a naming scheme gives, before their tests.
struct NamedTime {
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    std::int64_t second = 0;
    double frequency = 0.0;
    QString mode;
};

std::int64_t wholeValue(const QString& text) { return wholePart(numericValueOfText(text)); }

bool inRange(std::int64_t value, std::int64_t low, std::int64_t high) { return value >= low && value <= high; }

bool passesTests(const NamedTime& t) {
    return inRange(t.month, 1, 12) && inRange(t.day, 1, 31) && inRange(t.year, 1990, 2200) &&
           inRange(t.hour, 0, 23) && inRange(t.minute, 0, 59) && inRange(t.second, 0, 59) && t.frequency > 0.0 &&
           (t.mode == QLatin1String("LSB") || t.mode == QLatin1String("USB"));
}

std::uint64_t unixSeconds(const NamedTime& t) {
    // Counting from the first of the month lets a day past the month's end carry over.
    const qint64 days = QDate(int(t.year), int(t.month), 1).toJulianDay() - QDate(1970, 1, 1).toJulianDay() +
                        (t.day - 1);
    return std::uint64_t(days * 86400 + t.hour * 3600 + t.minute * 60 + t.second);
}

// "518000 USB 12-Mar-2021 14.05.09.wav" or "... 14:05:09"
std::optional<NamedTime> readBlankSeparated(const QString& name) {
    const QStringList fields = name.split(u' ');
    if (fields.size() != 4)
        return std::nullopt;
    NamedTime t;
    t.frequency = numericValueOfText(fields[0]);
    t.mode = fields[1].toUpper();

    const QStringList date = fields[2].split(u'-');
    if (date.size() == 3) {
        t.day = wholeValue(date[0]);
        t.month = monthNumber(date[1]);
        t.year = wholeValue(date[2]);
    }

    const QStringList dotted = fields[3].split(u'.');
    const QStringList colons = fields[3].split(u':');
    if (dotted.size() == 4) {
        t.hour = dotted[3].toUpper() == QLatin1String("WAV") ? wholeValue(dotted[0]) : -1;
        t.minute = wholeValue(dotted[1]);
        t.second = wholeValue(dotted[2]);
    } else if (colons.size() == 3) {
        t.hour = wholeValue(colons[0]);
        t.minute = wholeValue(colons[1]);
        t.second = wholeValue(colons[2]);
    }
    return t;
}

// "station_2023-11-05T08_15_42_518.0_lsb.wav"
std::optional<NamedTime> readKiwiSdr(const QString& name) {
    const QStringList fields = name.split(u'_');
    if (fields.size() != 6)
        return std::nullopt;
    NamedTime t;
    const QStringList date = fields[1].split(u'-');
    if (date.size() == 3) {
        const QStringList dayAndHour = date[2].split(u'T');
        if (dayAndHour.size() == 2) {
            t.year = wholeValue(date[0]);
            t.month = wholeValue(date[1]);
            t.day = wholeValue(dayAndHour[0]);
            t.hour = wholeValue(dayAndHour[1]);
        }
    }
    t.minute = wholeValue(fields[2]);
    t.second = wholeValue(fields[3]);
    t.frequency = numericValueOfText(fields[4]);
    const QStringList modeAndExtension = fields[5].split(u'.');
    if (modeAndExtension.size() == 2)
        t.mode = modeAndExtension[0].toUpper();
    return t;
}

}  // namespace

int monthNumber(const QString& abbreviation) {
    static const std::array<QLatin1String, 12> kMonths = {
        QLatin1String("JAN"), QLatin1String("FEB"), QLatin1String("MAR"), QLatin1String("APR"),
        QLatin1String("MAY"), QLatin1String("JUN"), QLatin1String("JUL"), QLatin1String("AUG"),
        QLatin1String("SEP"), QLatin1String("OCT"), QLatin1String("NOV"), QLatin1String("DEC"),
    };
    const QString upper = abbreviation.toUpper();
    for (std::size_t i = 0; i < kMonths.size(); ++i)
        if (upper == kMonths[i])
            return int(i) + 1;
    return 0;
}

FileNameStartTime startTimeFromFileName(const QString& fileName, std::uint64_t nowUnixSeconds) {
    FileNameStartTime result;
    result.unixSeconds = nowUnixSeconds;
    for (const auto& reading : {readBlankSeparated(fileName), readKiwiSdr(fileName)}) {
        if (reading && passesTests(*reading)) {
            result.unixSeconds = unixSeconds(*reading);
            result.found = true;
            result.mode = reading->mode;
        }
    }
    return result;
}

}  // namespace messages
