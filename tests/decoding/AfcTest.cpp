#include "decoding/Afc.h"

#include "ToneFixtures.h"
#include "settings/CentreFrequencyLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

// The lowest and the highest centre as the library is sent them.
constexpr double kLowestSent = double(kMinCentreFrequencyHz) + 30;
constexpr double kHighestSent = double(kMaxCentreFrequencyHz) + 30;

TEST(Tuning, LimitsTheCentreBeforeAddingThirtyHertz) {
    constexpr double kMin = double(kMinCentreFrequencyHz);
    constexpr double kMax = double(kMaxCentreFrequencyHz);
    const struct {
        double centre;
        double sent;
    } cases[] = {{300, kLowestSent},           {kMin - 0.5, kLowestSent},    {kMin, kLowestSent},
                 {2000, 2030},                 {2150.5, 2180.5},             {kMax, kHighestSent},
                 {kMax + 0.5, kHighestSent},   {5000, kHighestSent},         {0, kLowestSent},
                 {-2000, kLowestSent}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(centreFrequencyArgs(c.centre, false, false, 30, 8).frequencyHz, c.sent) << c.centre;
}

TEST(Tuning, SendsSwitchesAsOneOrZeroAndTheLimitsUnchanged) {
    EXPECT_EQ(centreFrequencyArgs(2000, true, false, 45, 15), (CentreFrequencyArgs{1, 0, 45, 15, 2030}));
    EXPECT_EQ(centreFrequencyArgs(2000, false, true, -1, 0), (CentreFrequencyArgs{0, 1, -1, 0, 2030}));
}

TEST(Tuning, TypingACentreSendsEachIntermediateValueLimited) {
    std::vector<double> sent;
    for (const double typed : {2.0, 21.0, 215.0, 2150.0})
        sent.push_back(centreFrequencyArgs(typed, false, false, 30, 8).frequencyHz);
    EXPECT_EQ(sent, (std::vector<double>{kLowestSent, kLowestSent, kLowestSent, 2180}));
}

TEST(Afc, ExpectedBinsAreTruncatedTowardZero) {
    const struct {
        std::int64_t centre;
        std::int64_t mark;
        std::int64_t space;
    } cases[] = {{2000, 191, 208}, {4000, 391, 408}, {0, -8, 8}, {1000, 91, 108}, {85, 0, 17}};
    for (const auto& c : cases) {
        EXPECT_EQ(markBin(c.centre), c.mark) << c.centre;
        EXPECT_EQ(spaceBin(c.centre), c.space) << c.centre;
    }
}

TEST(Afc, OneTickFromTheToneSpectrum) {
    const struct {
        const char* name;
        std::int64_t centre;
        ToneData tones;
        double previous;
        bool useAfc;
        int markOffset;
        int spaceOffset;
        double peakX;
        double offsetHz;
    } cases[] = {
        {"peaks two bins high", 2000, tonesWith({{193, 900}, {210, 700}}), 0.0, true, 2, 2, 0.16, 1.6},
        {"peaks apart: the mean may end in .5", 2000, tonesWith({{190, 50}, {210, 50}}), 0.0, true, -1, 2, 0.04, 0.4},
        {"equal peaks: the lowest offset wins", 2000, tonesWith({{188, 500}, {193, 500}, {205, 7}, {210, 7}}), 0.0,
         true, -3, -3, -0.24, -2.4},
        {"magnitudes compare unsigned", 2000, tonesWith({{183, 5}, {199, 0x80000000u}}), 0.0, true, 8, 0, 0.32, 3.2},
        {"a spectrum of zeros decays the smoothed value", 2000, ToneData(), 1.0, true, 0, 0, 0.92, 9.2},
        {"above 6 bins is sent as 60 Hz", 2000, ToneData(), 7.0, true, 0, 0, 6.44, 60.0},
        {"below -6 bins is sent as -60 Hz", 2000, ToneData(), -7.0, true, 0, 0, -6.44, -60.0},
        {"5.5 bins is sent as 55 Hz", 2000, tonesWith({{199, 1}, {216, 1}}), 5.282608695652174, true, 8, 8, 5.5,
         55.0},
        {"AFC off sends 0 but still smooths", 2000, tonesWith({{193, 900}, {210, 700}}), 0.0, false, 2, 2, 0.16, 0.0},
        // Tones off the scale are not measured: the top bin is not read for
        // them, and nothing is smoothed or sent.
        {"centre 4000: no probe reads the top bin", 4000, tonesWith({{249, 3}}), 2.0, true, 0, 0, 0.0, 0.0},
        {"centre 0: the mark tone is off the scale", 0, tonesWith({{0, 4}, {3, 9}}), 0.0, true, 0, -5, 0.0, 0.0},
        // Near the top the space tone is searched as far below as above.
        {"space tone two bins from the top", 2390, tonesWith({{230, 9}, {241, 9}, {245, 9}, {249, 9}}), 0.0, true,
         0, -2, -0.08, -0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TonePeaks peaks = findTonePeaks(c.tones, c.centre);
        EXPECT_EQ(peaks.markOffset, c.markOffset);
        EXPECT_EQ(peaks.spaceOffset, c.spaceOffset);
        const AfcValues next = nextAfcValues(c.previous, c.tones, c.centre, c.useAfc);
        EXPECT_NEAR(next.peakXFiltered, c.peakX, 1e-9);
        EXPECT_NEAR(next.afcOffset, c.offsetHz, 1e-9);
    }
}

TEST(Afc, SwitchingAfcOnSendsTheOffsetSmoothedWhileItWasOff) {
    const ToneData tones = tonesWith({{196, 100}, {213, 100}});  // both tones 5 bins high
    double peakX = 0.0;
    for (int tick = 0; tick < 100; ++tick) {
        const AfcValues off = nextAfcValues(peakX, tones, 2000, false);
        EXPECT_EQ(off.afcOffset, 0.0);
        peakX = off.peakXFiltered;
    }
    EXPECT_NEAR(peakX, 5.0, 0.01);
    EXPECT_NEAR(nextAfcValues(peakX, tones, 2000, true).afcOffset, 50.0, 0.1);
}

TEST(Afc, TonesOnTheScaleAreThoseWhoseBinIsInTheToneData) {
    const struct {
        std::int64_t centre;
        bool mark;
        bool space;
    } cases[] = {{2000, true, true},   {2414, true, true},   {2415, true, false},   {2584, true, false},
                 {2585, false, false}, {3000, false, false}, {4000, false, false}, {75, false, true},
                 {76, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(tonesOnScale(c.centre).mark, c.mark) << c.centre;
        EXPECT_EQ(tonesOnScale(c.centre).space, c.space) << c.centre;
        EXPECT_EQ(tonesOnScale(c.centre).both(), c.mark && c.space) << c.centre;
    }
}

namespace {

enum class Signal { Noise, Station };

// One tick's tone data as the library reports it: noise about its floor of
// 80 and, for a station, its two tones at the expected bins that lie in the
// data and the skirt of a strong signal above the scale in the top bins.
ToneData toneDataAt(std::int64_t centre, Signal signal, std::minstd_rand& random) {
    std::array<std::uint32_t, ToneData::kBins> bins{};
    for (std::uint32_t& bin : bins)
        bin = 60 + std::uint32_t(random() % 41);
    if (signal == Signal::Station) {
        for (const std::int64_t tone : {markBin(centre), spaceBin(centre)})
            if (tone >= 0 && tone < ToneData::kBins)
                bins[std::size_t(tone)] = 400;
        for (int b = 240; b < ToneData::kBins; ++b)
            bins[std::size_t(b)] = std::max(bins[std::size_t(b)], std::uint32_t(100 + 20 * (b - 240)));
    }
    return ToneData(bins);
}

}  // namespace

// 100 s of ticks. Off the scale the offset used to pin at the top bin's
// offset (-60 Hz at 3,000 and 4,000 Hz, about -48 Hz at 2,500 Hz on noise);
// now nothing is sent. At the last centre with both tones in the data the
// AFC still measures, and noise does not pull it toward the edge.
TEST(Afc, TonesOffTheScaleSendNoOffsetOnNoiseOrOnAStation) {
    const struct {
        const char* name;
        std::int64_t centre;
        Signal signal;
        bool measured;
        double meanOffsetHz;  // over the last 300 ticks, when measured
        double within;
    } cases[] = {
        {"3000 Hz on noise", 3000, Signal::Noise, false, 0, 0},
        {"3000 Hz on a station", 3000, Signal::Station, false, 0, 0},
        {"4000 Hz on noise", 4000, Signal::Noise, false, 0, 0},
        {"4000 Hz on a station", 4000, Signal::Station, false, 0, 0},
        {"2500 Hz, only the mark tone inside, on noise", 2500, Signal::Noise, false, 0, 0},
        {"2500 Hz, only the mark tone inside, on a station", 2500, Signal::Station, false, 0, 0},
        {"2414 Hz, both tones inside, on noise", 2414, Signal::Noise, true, 0.0, 6.0},
        {"2414 Hz, both tones inside, on a station", 2414, Signal::Station, true, 0.0, 0.5},
        {"2000 Hz on noise", 2000, Signal::Noise, true, 0.0, 6.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::minstd_rand random(7);
        AfcValues values;
        double sum = 0.0;
        for (int tick = 0; tick < 400; ++tick) {
            values = nextAfcValues(values.peakXFiltered, toneDataAt(c.centre, c.signal, random), c.centre, true);
            if (!c.measured) {
                ASSERT_EQ(values.afcOffset, 0.0) << "tick " << tick;
                ASSERT_EQ(values.peakXFiltered, 0.0) << "tick " << tick;
            }
            if (tick >= 100)
                sum += values.afcOffset;
        }
        if (c.measured) {
            EXPECT_NEAR(sum / 300, c.meanOffsetHz, c.within);
        }
    }
}

TEST(ToneData, ReadsLittleEndianMagnitudesAndToleratesAShortBuffer) {
    std::uint8_t bytes[ToneData::kBufferBytes] = {};
    const std::uint32_t last = 0xA1B2C3D4u;
    bytes[4] = 0x34;
    bytes[5] = 0x12;
    std::memcpy(bytes + 4 * 249, &last, 4);  // the build machine is little-endian
    const ToneData tones = ToneData::fromBytes(bytes, sizeof bytes);
    EXPECT_EQ(tones.magnitude(1), 0x1234u);
    EXPECT_EQ(tones.magnitude(249), last);

    const ToneData shortRead = ToneData::fromBytes(bytes, 7);
    EXPECT_EQ(shortRead.magnitude(0), 0u);
    EXPECT_EQ(shortRead.magnitude(1), 0u);
    EXPECT_EQ(ToneData::fromBytes(nullptr, 1400).magnitude(0), 0u);
}
