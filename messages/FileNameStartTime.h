#pragma once

#include <QString>

#include <cstdint>

namespace messages {

// The start time a recorder wrote into a recording's file name.
struct FileNameStartTime {
    std::uint64_t unixSeconds = 0;  // the named time (UTC), or the time given as now
    bool found = false;             // the name follows one of the two schemes
    QString mode;                   // "LSB" or "USB" when found
};

// Reads the start time from a recording's file name (the last component of
// its path, extension included) when the name follows one of two recorder
// naming schemes:
//   blank-separated: "518000 USB 12-Mar-2021 14.05.09.wav" (frequency, mode,
//       DD-Mon-YYYY, then HH.MM.SS.wav or HH:MM:SS);
//   KiwiSDR: "station_2023-11-05T08_15_42_518.0_lsb.wav" (anything, date and
//       hour, minute, second, frequency, mode with extension).
// Every field must be in range, the frequency above 0 and the mode LSB or
// USB. When both schemes match, the KiwiSDR reading wins; when neither does,
// the result is nowUnixSeconds with found false. A day past the end of its
// month carries into the next month (31-Apr is 1 May).
FileNameStartTime startTimeFromFileName(const QString& fileName, std::uint64_t nowUnixSeconds);

// 1 to 12 for "JAN" to "DEC" in any letter case; 0 for any other text.
int monthNumber(const QString& abbreviation);

}  // namespace messages
