#include "decoding/Afc.h"

#include "ToneFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(Tuning, LimitsTheCentreBeforeAddingThirtyHertz) {
    const struct {
        double centre;
        double sent;
    } cases[] = {{300, 430}, {399.5, 430}, {400, 430}, {2000, 2030}, {2150.5, 2180.5},
                 {4000, 4030}, {5000, 4030}, {0, 430}, {-2000, 430}};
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
    EXPECT_EQ(sent, (std::vector<double>{430, 430, 430, 2180}));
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
        {"centre 4000: every probe reads the top bin", 4000, tonesWith({{249, 3}}), 0.0, true, -8, -8, -0.64, -6.4},
        {"centre 4000 with an empty top bin", 4000, tonesWith({{248, 3}}), 0.0, true, 0, 0, 0.0, 0.0},
        {"centre 0: the mark search reads bin 0", 0, tonesWith({{0, 4}, {3, 9}}), 0.0, true, -8, -5, -0.52, -5.2},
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
