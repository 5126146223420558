#include "RateReducer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using namespace sitorb;

namespace {

constexpr double kReducedRate = 48000.0;

std::vector<std::int16_t> reduce(const std::vector<std::int16_t>& in, std::uint64_t step) {
    RateReducer r(step);
    std::vector<std::int16_t> out;
    for (auto s : in) r.push(s, out);
    r.finish(out);
    return out;
}

// Level of a tone at `hz` after reduction, against its level at the input,
// measured at the frequency where it lands after reduction.
double gainDb(double inputRate, double hz) {
    const std::uint64_t step = RateReducer::stepFor(inputRate, kReducedRate);
    std::vector<std::int16_t> tone(static_cast<std::size_t>(inputRate / 2));
    for (std::size_t n = 0; n < tone.size(); ++n)
        tone[n] = static_cast<std::int16_t>(std::lround(30000.0 * std::cos(2.0 * std::numbers::pi * hz * n / inputRate)));
    const auto out = reduce(tone, step);
    const double rate = inputRate / static_cast<double>(step);
    const double landed = std::abs(std::remainder(hz, rate));
    // Correlate away from the edges, where the filter sees silence.
    const std::size_t edge = 200;
    std::complex<double> sum{};
    for (std::size_t n = edge; n + edge < out.size(); ++n)
        sum += static_cast<double>(out[n]) * std::polar(1.0, -2.0 * std::numbers::pi * landed * n / rate);
    const double amplitude = 2.0 * std::abs(sum) / static_cast<double>(out.size() - 2 * edge);
    return 20.0 * std::log10(std::max(amplitude, 1e-3) / 30000.0);
}

}  // namespace

// What would fold onto the tones (300 to 3500 Hz at the reduced rate) is
// removed; the band itself passes unchanged.
TEST(RateReducer, PassesTheBandAndRemovesWhatWouldFoldOntoIt) {
    for (double rate : {96000.0, 192000.0, 144000.0, 88200.0}) {
        const double reduced = rate / static_cast<double>(RateReducer::stepFor(rate, kReducedRate));
        for (double band : {300.0, 1000.0, 2000.0, 3500.0}) {
            EXPECT_NEAR(gainDb(rate, band), 0.0, 0.1) << rate << " Hz input, tone at " << band;
            for (double image : {reduced - band, reduced + band, 2 * reduced - band}) {
                if (image >= rate / 2) continue;
                EXPECT_LT(gainDb(rate, image), -60.0) << rate << " Hz input, tone at " << image;
            }
        }
    }
}

TEST(RateReducer, GivesOneSamplePerStartedStepCentredOnItsFirstInput) {
    struct Case {
        std::uint64_t step;
        std::size_t inputs;
    };
    for (const Case c : {Case{1, 5}, Case{2, 0}, Case{2, 1}, Case{2, 7}, Case{4, 3}, Case{4, 4}, Case{4, 1001}}) {
        std::vector<std::int16_t> in(c.inputs, 0);
        const std::size_t peak = c.inputs / c.step / 2;
        if (!in.empty()) in[peak * c.step] = 10000;
        const auto out = reduce(in, c.step);
        ASSERT_EQ(out.size(), (c.inputs + c.step - 1) / c.step) << c.step << " step, " << c.inputs << " inputs";
        if (out.empty()) continue;
        const auto highest = std::max_element(out.begin(), out.end()) - out.begin();
        EXPECT_EQ(static_cast<std::size_t>(highest), peak) << c.step << " step, " << c.inputs << " inputs";
    }
}

TEST(RateReducer, StepIsTheSmallestThatReachesTheHighestRate) {
    struct Case {
        double rate;
        std::uint64_t step;
    };
    for (const Case c : {Case{8000, 1}, Case{48000, 1}, Case{48001, 2}, Case{96000, 2}, Case{100000, 3}, Case{192000, 4}})
        EXPECT_EQ(RateReducer::stepFor(c.rate, kReducedRate), c.step) << c.rate;
    EXPECT_GT(RateReducer::stepFor(9.2e18, kReducedRate), 1u) << "an absurd rate still gets a usable step";
}
