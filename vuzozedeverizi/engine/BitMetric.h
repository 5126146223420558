#pragma once

#include "ToneDemodulator.h"

#include <array>
#include <optional>

namespace sitorb {

// Turns the two tone envelopes of a bit into a log-likelihood ratio
// (positive: B, binary 1). The signal amplitude is measured over the bits
// on both sides of each bit, so the ratio follows fading: a faded copy of
// a character weighs little against a strong one. Ratios come out
// kHalfWindow bits late.
class BitMetric {
public:
    static constexpr int kHalfWindow = 12;

    // noiseEnergy: mean energy of noise alone in one tone's bit filter.
    std::optional<float> push(const ToneSample& bit, double noiseEnergy);
    void reset();

    // ln I0(x), the log of the modified Bessel function of order zero.
    static double logBesselI0(double x);

private:
    static constexpr int kWindow = 2 * kHalfWindow + 1;

    std::array<ToneSample, kWindow> bits_{};
    double energySum_ = 0.0;  // of both tones over the window
    double weak_ = 0.0;       // mean energy of the weaker tone
    long count_ = 0;
};

}  // namespace sitorb
