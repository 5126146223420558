#include "messages/FileNameStartTime.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using messages::startTimeFromFileName;

std::uint64_t utc(int year, int month, int day, int hour, int minute, int second) {
    return std::uint64_t(QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc())
                             .toSecsSinceEpoch());
}

const std::uint64_t kNow = utc(2026, 12, 12, 12, 0, 40);

struct NameCase {
    const char* name;
    const char* fileName;
    std::uint64_t start;  // kNow when the name is not taken
    const char* mode;     // "" when not found
};

const NameCase kAccepted[] = {
    {"DottedTime", "518000 USB 12-Mar-2021 14.05.09.wav", utc(2021, 3, 12, 14, 5, 9), "USB"},
    {"ColonTimeWithExtension", "518.0 lsb 07-jan-2022 23:59:59.wav", utc(2022, 1, 7, 23, 59, 59), "LSB"},
    {"ColonTimeWithoutExtension", "490000 USB 01-Feb-2020 06:30:00", utc(2020, 2, 1, 6, 30, 0), "USB"},
    {"TimeInNeitherFormIsMidnight", "490000 USB 12-Mar-2021 1405.wav", utc(2021, 3, 12, 0, 0, 0), "USB"},
    {"ExtensionInAnyCase", "518000 USB 12-Mar-2021 14.05.09.Wav", utc(2021, 3, 12, 14, 5, 9), "USB"},
    {"DayPastTheMonthCarriesOver", "518000 USB 31-Apr-2021 10.00.00.wav", utc(2021, 5, 1, 10, 0, 0), "USB"},
    {"BoundsOfTheRanges", "1 USB 01-Jan-1990 00:00:00", utc(1990, 1, 1, 0, 0, 0), "USB"},
    {"KiwiSdr", "station_2023-11-05T08_15_42_518.0_lsb.wav", utc(2023, 11, 5, 8, 15, 42), "LSB"},
    {"KiwiSdrAnyExtension", "station_2023-11-05T08_15_42_518.0_usb.flac", utc(2023, 11, 5, 8, 15, 42), "USB"},
    {"KiwiSdrReadingWins", "7_2021-03-12T14_05_09_518000_usb.x USB 12-Mar-2021 10:00:00",
     utc(2021, 3, 12, 14, 5, 9), "USB"},
    {"LatestYear", "station_2200-12-31T23_59_59_1_usb.wav", utc(2200, 12, 31, 23, 59, 59), "USB"},
};

const NameCase kRejected[] = {
    {"DottedTimeOtherExtension", "518000 USB 12-Mar-2021 14.05.09.mp3", kNow, ""},
    {"ModeNotSideband", "518000 AM 12-Mar-2021 14:05:09.wav", kNow, ""},
    {"LongMonthName", "518000 USB 12-March-2021 14:05:09.wav", kNow, ""},
    {"YearBefore1990", "518000 USB 12-Mar-1989 14:05:09.wav", kNow, ""},
    {"TwoDigitYear", "518000 USB 12-Mar-21 14:05:09.wav", kNow, ""},
    {"FiveFields", "518000  USB 12-Mar-2021 14.05.09.wav", kNow, ""},
    {"ZeroFrequency", "0 USB 12-Mar-2021 14:05:09.wav", kNow, ""},
    {"HourTwentyFour", "518000 USB 12-Mar-2021 24.00.00.wav", kNow, ""},
    {"MinuteSixty", "518000 USB 12-Mar-2021 14:60:00", kNow, ""},
    {"DayZero", "518000 USB 00-Mar-2021 14:05:09", kNow, ""},
    {"DayThirtyTwo", "518000 USB 32-Mar-2021 14:05:09", kNow, ""},
    {"DateWithoutDashes", "518000 USB 12Mar2021 14:05:09", kNow, ""},
    {"KiwiLowerCaseT", "station_2023-11-05t08_15_42_518.0_lsb.wav", kNow, ""},
    {"KiwiSevenFields", "my_station_2023-11-05T08_15_42_518.0_lsb.wav", kNow, ""},
    {"KiwiModeWithTwoDots", "station_2023-11-05T08_15_42_518.0_lsb.part.wav", kNow, ""},
    {"KiwiMonthThirteen", "station_2023-13-05T08_15_42_518.0_lsb.wav", kNow, ""},
    {"KiwiSecondSixty", "station_2023-11-05T08_15_60_518.0_lsb.wav", kNow, ""},
    {"KiwiNoFrequency", "station_2023-11-05T08_15_42_kiwi_lsb.wav", kNow, ""},
    {"KiwiYearBeyond2200", "station_2201-01-01T00_00_00_1_usb.wav", kNow, ""},
    {"KiwiHugeYear", "station_99999999999999999999-01-01T00_00_00_1_usb.wav", kNow, ""},
    {"PlainName", "rec.wav", kNow, ""},
    {"EmptyName", "", kNow, ""},
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.fileName; }

class FileNameStartTimeTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameStartTimeTest, ReadsTheStartTime) {
    const NameCase& c = GetParam();
    const messages::FileNameStartTime start = startTimeFromFileName(QString::fromUtf8(c.fileName), kNow);
    EXPECT_EQ(start.unixSeconds, c.start);
    EXPECT_EQ(start.found, c.start != kNow);
    EXPECT_EQ(start.mode, QString::fromLatin1(c.mode));
}

auto caseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Accepted, FileNameStartTimeTest, ::testing::ValuesIn(kAccepted), caseName);
INSTANTIATE_TEST_SUITE_P(Rejected, FileNameStartTimeTest, ::testing::ValuesIn(kRejected), caseName);

TEST(MonthNumberTest, TakesOnlyTheThreeLetterNames) {
    const char* names[] = {"JAN", "feb", "Mar", "apr", "MAY", "jun", "Jul", "aUG", "sep", "OCT", "Nov", "dec"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(messages::monthNumber(QString::fromLatin1(names[i])), i + 1) << names[i];
    for (const char* other : {"March", "Mar.", " Mar", "", "JA", "13"})
        EXPECT_EQ(messages::monthNumber(QString::fromLatin1(other)), 0) << other;
}

}  // namespace
