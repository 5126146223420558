#pragma once

#include "PhaseContinuity.h"
#include "ToneDemodulator.h"

#include <array>
#include <optional>

namespace sitorb {

// Turns the two tone envelopes of a bit into a log-likelihood ratio
// (positive: B, binary 1). The signal amplitude is measured over the
// bits around each bit (0.9 s: long enough to be steady in noise, short
// enough to follow slow fading, so that a faded copy of a character weighs
// less than a strong one). While the signal keeps its phase from bit to
// bit, each bit is judged with its neighbours as a block. Ratios come out
// kLead bits late.
class BitMetric {
public:
    static constexpr int kWindow = 91;
    static constexpr int kLead = 25;  // bits after the one judged that count

    // noiseEnergy: mean energy of noise alone in one tone's bit filter.
    std::optional<float> push(const ToneSample& bit, double noiseEnergy);
    void reset();
    // The tones were found elsewhere: how well the bits kept their phase
    // was measured through filters that missed them, and is measured afresh.
    void newPlace() { continuity_.reset(); }

private:
    std::array<ToneSample, kWindow> bits_{};
    std::array<PhaseContinuity::AlignedBit, kWindow> aligned_{};
    PhaseContinuity continuity_;
    double energySum_ = 0.0;  // of both tones over the window
    double weak_ = 0.0;       // mean energy of the weaker tone
    long count_ = 0;
};

}  // namespace sitorb
