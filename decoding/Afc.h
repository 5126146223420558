#pragma once

#include "decoding/ToneData.h"

#include <cstdint>

// Tuning and automatic frequency control. The mark tone is expected at
// centre − 85 Hz and the space tone at centre + 85 Hz.

// The centre frequency the decoders are tuned to: the setting limited to
// 400 … 4000 Hz. The library is sent it raised by 30 Hz; the AFC searches
// and the spectrum marks the tones around it. The setting itself is kept
// as typed.
double tunedCentreFrequency(double centreSetting);

// The arguments of the library's SetSitorBCenterFrequency for one tuning:
// the tuned centre raised by 30 Hz.
struct CentreFrequencyArgs {
    std::int64_t invert = 0;
    std::int64_t unshiftOnSpace = 0;
    std::int64_t relockWaitSeconds = 0;
    std::int64_t relockMaxNoise = 0;
    double frequencyHz = 0.0;

    bool operator==(const CentreFrequencyArgs&) const = default;
};

CentreFrequencyArgs centreFrequencyArgs(double frequency, bool invert, bool unshiftOnSpace,
                                        std::int64_t relockWaitSeconds, std::int64_t relockMaxNoise);

std::int64_t markBin(std::int64_t centreFrequency);
std::int64_t spaceBin(std::int64_t centreFrequency);

// Where the strongest bin of each tone lies, −8 … +8 bins from its expected
// bin; of equal peaks the lowest offset wins, and no bin above 0 gives 0.
struct TonePeaks {
    int markOffset = 0;
    int spaceOffset = 0;

    double mean() const { return (markOffset + spaceOffset) / 2.0; }
};

TonePeaks findTonePeaks(const ToneData& tones, std::int64_t centreFrequency);

// One decoder's AFC values after a tick.
struct AfcValues {
    double peakXFiltered = 0.0;  // smoothed peak offset, in 10-Hz bins
    double afcOffset = 0.0;      // Hz to send: −60 … +60, 0 while AFC is off
};

// Smooths the peak offset (0.92 old, 0.08 new) whether AFC is on or off, so
// switching AFC on starts from the offset the signal already shows.
AfcValues nextAfcValues(double peakXFiltered, const ToneData& tones, std::int64_t centreFrequency, bool useAfc);
