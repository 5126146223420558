#include "ToneTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

using namespace sitorb;

namespace {

struct Keyed {
    double centreHz;
    double amplitude;
    bool keyed = true;  // false: an unkeyed carrier at centreHz
};

// Three seconds of 1 kHz baseband: 100-baud FSK stations with random bits,
// carriers and complex noise of unit power.
std::vector<std::complex<float>> baseband(const std::vector<Keyed>& signals, std::uint32_t seed, double seconds = 3.0) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> gauss(0.0, std::sqrt(0.5));
    std::vector<double> phase(signals.size(), 0.0);
    std::vector<bool> bit(signals.size(), false);
    std::vector<std::complex<float>> out;
    for (int n = 0; n < static_cast<int>(seconds * 1000); ++n) {
        std::complex<double> z(gauss(rng), gauss(rng));
        for (std::size_t s = 0; s < signals.size(); ++s) {
            if (n % 10 == 0) bit[s] = rng() & 1;
            const double f = signals[s].centreHz + (signals[s].keyed ? (bit[s] ? 85.0 : -85.0) : 0.0);
            phase[s] += 2.0 * std::numbers::pi * f / 1000.0;
            z += std::polar(signals[s].amplitude, phase[s]);
        }
        out.emplace_back(z);
    }
    return out;
}

double track(ToneTracker& t, const std::vector<std::complex<float>>& z) {
    for (auto s : z) t.push(s);
    return t.offset();
}

}  // namespace

TEST(ToneTracker, FindsTheStrongerTonePairAndIgnoresCarriersAndNoise) {
    // Amplitude 0.7 in unit noise at 1 kHz is -7 dB in 2500 Hz, 0.5 is -10 dB.
    struct Case {
        const char* name;
        std::vector<Keyed> signals;
        double expected;
    };
    const Case cases[] = {
        {"pair on tune", {{0, 0.7}}, 0},
        {"pair +120 Hz", {{120, 0.7}}, 120},
        {"pair -150 Hz", {{-150, 0.7}}, -150},
        {"pair +70 Hz at -10 dB", {{70, 0.5}}, 70},
        {"noise alone", {}, 0},
        {"strong carrier alone", {{100, 2.0, false}}, 0},
        {"pair -40 Hz beside a stronger carrier", {{-40, 1.0}, {100, 2.0, false}}, -40},
        {"weaker pair 250 Hz above", {{-100, 1.0}, {150, 0.5}}, -100},
        {"weaker pair 250 Hz below", {{-100, 0.5}, {150, 1.0}}, 150},
    };
    for (const auto& c : cases) {
        ToneTracker t;
        // 4 Hz off costs the 100 Hz wide bit filters under 0.1 dB.
        EXPECT_NEAR(track(t, baseband(c.signals, 7)), c.expected, 4.0) << c.name;
    }
}

TEST(ToneTracker, FollowsTheFrequencyErrorWhileAPairIsThereAndKeepsItAgainstAWeakerOne) {
    ToneTracker t;
    const double start = track(t, baseband({{-100, 1.0}}, 3));
    EXPECT_TRUE(t.following());
    for (int n = 0; n < 100; ++n) t.follow(10.0, 10);  // 1 s of a 10 Hz error, a thousandth of it per sample
    EXPECT_NEAR(t.offset(), start + 10.0, 1e-9);
    const double followed = t.offset();
    track(t, baseband({{followed, 1.0}, {followed + 240.0, 0.5}}, 4));
    EXPECT_DOUBLE_EQ(t.offset(), followed) << "a weaker pair 240 Hz away never takes over";

    ToneTracker quiet;
    track(quiet, baseband({}, 5));
    EXPECT_FALSE(quiet.following());
    for (int n = 0; n < 100; ++n) quiet.follow(10.0, 10);
    EXPECT_EQ(quiet.offset(), 0.0) << "without a pair there is nothing to follow";
}

TEST(ToneTracker, KeepsTheTonesWhenTheAfcMovesAndSearchesAfreshAfterANewTuning) {
    ToneTracker t;
    EXPECT_NEAR(track(t, baseband({{50, 1.0}}, 5)), 50.0, 3.0);
    const double before = t.offset();
    t.retune(5.0);  // the tuned centre rose: the tones now lie 5 Hz lower in the baseband
    EXPECT_DOUBLE_EQ(t.offset(), before - 5.0);
    t.retune(100.0);
    EXPECT_EQ(t.offset(), 0.0);
}
