#pragma once

#include "ToneDemodulator.h"

namespace sitorb {

// Turns the two tone envelopes of a bit into a log-likelihood ratio
// (positive: B, binary 1), from running estimates of the noise and of the
// signal amplitude. The amplitude follows fading, so that a faded copy of
// a character weighs less than a strong one.
class BitMetric {
public:
    float push(const ToneSample& bit);
    void reset();

    // ln I0(x), the log of the modified Bessel function of order zero.
    static double logBesselI0(double x);

private:
    double noise_ = 0.0;   // mean of the weaker tone's energy
    double signal_ = 0.0;  // mean energy difference between the tones
    long count_ = 0;
};

}  // namespace sitorb
