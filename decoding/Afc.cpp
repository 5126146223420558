#include "decoding/Afc.h"

#include "vuzozedeverizi.h"

#include <algorithm>

namespace {

constexpr double kToneShiftHz = 85.0;
constexpr double kMinCentreHz = 400.0;
constexpr double kMaxCentreHz = 4000.0;
constexpr double kLibraryCentreOffsetHz = VZ_CENTRE_OFFSET_HZ;
constexpr int kSearchReach = 8;
constexpr double kKeep = 0.92;
constexpr double kTake = 0.08;
constexpr double kHzPerBin = 10.0;
constexpr double kOffsetLimitHz = 60.0;

std::uint32_t magnitudeNear(const ToneData& tones, std::int64_t bin) {
    return tones.magnitude(int(std::clamp<std::int64_t>(bin, 0, ToneData::kBins - 1)));
}

}  // namespace

double tunedCentreFrequency(double centreSetting) {
    if (centreSetting < kMinCentreHz)
        return kMinCentreHz;
    if (centreSetting > kMaxCentreHz)
        return kMaxCentreHz;
    return centreSetting;
}

CentreFrequencyArgs centreFrequencyArgs(double frequency, bool invert, bool unshiftOnSpace,
                                        std::int64_t relockWaitSeconds, std::int64_t relockMaxNoise) {
    return {invert ? 1 : 0, unshiftOnSpace ? 1 : 0, relockWaitSeconds, relockMaxNoise,
            tunedCentreFrequency(frequency) + kLibraryCentreOffsetHz};
}

std::int64_t markBin(std::int64_t centreFrequency) {
    return binOfFrequency(double(centreFrequency) - kToneShiftHz);
}

std::int64_t spaceBin(std::int64_t centreFrequency) {
    return binOfFrequency(double(centreFrequency) + kToneShiftHz);
}

TonePeaks findTonePeaks(const ToneData& tones, std::int64_t centreFrequency) {
    const std::int64_t mark = markBin(centreFrequency);
    const std::int64_t space = spaceBin(centreFrequency);
    TonePeaks peaks;
    std::uint32_t markMax = 0;
    std::uint32_t spaceMax = 0;
    for (int k = -kSearchReach; k <= kSearchReach; ++k) {
        const std::uint32_t v = magnitudeNear(tones, mark + k);
        if (v > markMax) {
            markMax = v;
            peaks.markOffset = k;
        }
        const std::uint32_t w = magnitudeNear(tones, space + k);
        if (w > spaceMax) {
            spaceMax = w;
            peaks.spaceOffset = k;
        }
    }
    return peaks;
}

AfcValues nextAfcValues(double peakXFiltered, const ToneData& tones, std::int64_t centreFrequency, bool useAfc) {
    AfcValues next;
    next.peakXFiltered = peakXFiltered * kKeep + findTonePeaks(tones, centreFrequency).mean() * kTake;
    next.afcOffset = std::clamp(next.peakXFiltered * kHzPerBin, -kOffsetLimitHz, kOffsetLimitHz);
    if (!useAfc)
        next.afcOffset = 0.0;
    return next;
}
