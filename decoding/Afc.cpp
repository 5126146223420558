#include "decoding/Afc.h"

#include "settings/CentreFrequencyLimits.h"

#include "vuzozedeverizi.h"

#include <algorithm>

namespace {

constexpr double kToneShiftHz = 85.0;
constexpr double kLibraryCentreOffsetHz = VZ_CENTRE_OFFSET_HZ;
constexpr int kSearchReach = 8;
constexpr double kKeep = 0.92;
constexpr double kTake = 0.08;
constexpr double kOffsetLimitHz = 60.0;

bool inToneData(std::int64_t bin) { return bin >= 0 && bin < ToneData::kBins; }

// How far either side of its expected bin a tone is searched: 8 bins, less
// near the edges of the tone data, none for a tone off the scale.
int searchReach(std::int64_t bin) {
    if (!inToneData(bin))
        return -1;
    return int(std::min<std::int64_t>({kSearchReach, bin, ToneData::kBins - 1 - bin}));
}

// The offset −reach … +reach of the strongest bin around the expected bin.
int peakOffset(const ToneData& tones, std::int64_t bin) {
    const int reach = searchReach(bin);
    int offset = 0;
    std::uint32_t strongest = 0;
    for (int k = -reach; k <= reach; ++k) {
        const std::uint32_t v = tones.magnitude(int(bin + k));
        if (v > strongest) {
            strongest = v;
            offset = k;
        }
    }
    return offset;
}

}  // namespace

double tunedCentreFrequency(double centreSetting) {
    return std::clamp(centreSetting, double(kMinCentreFrequencyHz), double(kMaxCentreFrequencyHz));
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

TonesOnScale tonesOnScale(std::int64_t centreFrequency) {
    return {inToneData(markBin(centreFrequency)), inToneData(spaceBin(centreFrequency))};
}

TonePeaks findTonePeaks(const ToneData& tones, std::int64_t centreFrequency) {
    return {peakOffset(tones, markBin(centreFrequency)), peakOffset(tones, spaceBin(centreFrequency))};
}

AfcValues nextAfcValues(double peakXFiltered, const ToneData& tones, std::int64_t centreFrequency, bool useAfc) {
    AfcValues next;
    if (!tonesOnScale(centreFrequency).both())
        return next;
    next.peakXFiltered = peakXFiltered * kKeep + findTonePeaks(tones, centreFrequency).mean() * kTake;
    next.afcOffset = std::clamp(next.peakXFiltered * ToneData::kBinHz, -kOffsetLimitHz, kOffsetLimitHz);
    if (!useAfc)
        next.afcOffset = 0.0;
    return next;
}
