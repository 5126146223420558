#include "Ccir476.h"
#include "SitorBModulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

using namespace sitorb;
using namespace sitorb::test;

namespace {

double power(const std::vector<std::int16_t>& x) {
    double p = 0.0;
    for (auto v : x) p += double(v) * v;
    return p / x.size();
}

double goertzel(const std::int16_t* x, std::size_t n, double f, double fs) {
    std::complex<double> acc;
    for (std::size_t i = 0; i < n; ++i) acc += double(x[i]) * std::polar(1.0, -2.0 * std::numbers::pi * f * i / fs);
    return std::abs(acc);
}

// The words on the air, read back bit by bit from a clean signal.
std::vector<std::uint8_t> wordsOnAir(const std::vector<std::int16_t>& x, double fs, double centre, bool invert) {
    const auto perBit = static_cast<std::size_t>(fs / 100.0);
    std::vector<std::uint8_t> words;
    for (std::size_t bit = 0; (bit + 1) * perBit <= x.size(); ++bit) {
        const auto* p = x.data() + bit * perBit;
        const bool high = goertzel(p, perBit, centre + 85, fs) > goertzel(p, perBit, centre - 85, fs);
        if (bit % 7 == 0) words.push_back(0);
        if (high != invert) words.back() |= std::uint8_t(1u << (bit % 7));
    }
    return words;
}

}  // namespace

TEST(Modulator, SendsPhasingThenEachWordAgainFivePositionsLater) {
    for (bool invert : {false, true}) {
        SignalOptions o;
        o.sampleRate = 8000;
        o.centreHz = 1000;
        o.invert = invert;
        const std::vector<std::uint8_t> dx = {ccir476::kPhasingDx, ccir476::kPhasingDx, 0x47, 0x72, 0x1D};
        const auto air = wordsOnAir(modulate(dx, o), o.sampleRate, o.centreHz, invert);
        using namespace ccir476;
        const std::vector<std::uint8_t> expected = {kPhasingDx, kPhasingRx, kPhasingDx, kPhasingRx, 0x47, kPhasingRx,
                                                    0x72, kPhasingRx, 0x1D, 0x47, kAlpha, 0x72, kAlpha, 0x1D};
        EXPECT_EQ(air, expected) << invert;
    }
}

TEST(Modulator, NoiseFollowsTheSignalToNoiseRatioIn2500Hz) {
    struct Case {
        double rate, snrDb;
    };
    for (const Case c : {Case{8000, 0}, Case{12000, -7}, Case{48000, 3}}) {
        SignalOptions clean;
        clean.sampleRate = c.rate;
        SignalOptions noisy = clean;
        noisy.snrDb = c.snrDb;
        // The channel noise is the same draw with and without the signal.
        const auto received = modulate(transmissionWords("TEST", 10.0, 0.0), noisy);
        const auto noise = channelOnly(received.size() / c.rate, noisy);
        ASSERT_EQ(noise.size(), received.size());
        std::vector<std::int16_t> signalOnly(received.size());
        for (std::size_t i = 0; i < received.size(); ++i) signalOnly[i] = std::int16_t(received[i] - noise[i]);
        const double signal = power(signalOnly);
        const double noiseIn2500 = power(noise) * 2500.0 / (c.rate / 2.0);
        EXPECT_NEAR(10 * std::log10(signal / noiseIn2500), c.snrDb, 0.3) << c.rate;
    }
}

TEST(Modulator, TransmissionHasPhasingMessageAndIdle) {
    const auto words = transmissionWords(messageText("FA01", "TEXT"), 1.4, 0.28);
    ASSERT_GT(words.size(), 12u);
    EXPECT_EQ(std::count(words.begin(), words.begin() + 10, ccir476::kPhasingDx), 10);
    EXPECT_EQ(words[10], ccir476::kLetters);
    EXPECT_EQ(words[words.size() - 1], ccir476::kAlpha);
    EXPECT_EQ(words[words.size() - 2], ccir476::kAlpha);
    EXPECT_EQ(printedText(messageText("FA01", "TEXT")), "ZCZC FA01\nTEXT\nNNNN\n");
}
