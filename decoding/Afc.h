#pragma once

#include "decoding/ToneData.h"

#include <cstdint>

// Tuning and automatic frequency control. The mark tone is expected at
// centre − 85 Hz and the space tone at centre + 85 Hz.

// The centre frequency the decoders are tuned to: the setting limited to
// kMinCentreFrequencyHz … kMaxCentreFrequencyHz. The library is sent it
// raised by 30 Hz; the AFC searches and the spectrum marks the tones around
// it. The setting itself is kept as typed.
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

// Which tones have their expected bin in the tone data (0 to 2,490 Hz). A
// tone above it cannot be measured there: a centre above about 2,400 Hz puts
// the space tone, one above about 2,570 Hz both tones, off the scale.
struct TonesOnScale {
    bool mark = false;
    bool space = false;

    bool both() const { return mark && space; }
};

TonesOnScale tonesOnScale(std::int64_t centreFrequency);

// Where the strongest bin of each tone lies, up to 8 bins either side of its
// expected bin; of equal peaks the lowest offset wins, and no bin above 0
// gives 0. Near the edge of the tone data a tone is searched as far on both
// sides as the data reaches on its nearer side, so that noise does not pull
// the offset toward the bins that are there; a tone off the scale gives 0.
struct TonePeaks {
    int markOffset = 0;
    int spaceOffset = 0;

    double mean() const { return (markOffset + spaceOffset) / 2.0; }
};

TonePeaks findTonePeaks(const ToneData& tones, std::int64_t centreFrequency);

// One decoder's AFC values after a tick.
struct AfcValues {
    double peakXFiltered = 0.0;  // smoothed peak offset, in tone data bins
    double afcOffset = 0.0;      // Hz to send: −60 … +60, 0 while AFC is off
};

// Smooths the peak offset (0.92 old, 0.08 new) whether AFC is on or off, so
// switching AFC on starts from the offset the signal already shows. While a
// tone is off the scale nothing is measured: both values are 0, so no offset
// is sent and no figure stands for tones that are not in the data.
AfcValues nextAfcValues(double peakXFiltered, const ToneData& tones, std::int64_t centreFrequency, bool useAfc);
