#pragma once

#include "ToneDemodulator.h"

#include <array>
#include <complex>

namespace sitorb {

// A transmitter that keys its tones without a break in phase ties each bit
// to the next: the phase at the end of a bit is where the next one begins,
// 0.85 of a turn on from where it began (85 Hz over 10 ms), one way or the
// other by its tone. Judged jointly over a block of bits, the bit sums of a
// hypothesis then add up coherently, and noise does not: about 2 dB gained
// on a weak signal over judging each bit by its own envelopes. A
// transmitter that breaks phase at a change of tone (two keyed oscillators)
// would lose by it, so how well successive bits keep phase is measured, and
// blocks are used only while the signal shows it keeps its phase.
class PhaseContinuity {
public:
    static constexpr int kHalf = 2;  // bits either side of the one judged
    static constexpr int kBlock = 2 * kHalf + 1;

    // A bit's two tone sums turned back to the phase the signal had where
    // the bit began: a tone kept from bit to bit gives the same phase in each.
    struct AlignedBit {
        std::array<std::complex<double>, 2> sums;  // lower, upper tone
        bool upperStronger = false;
        bool bIsUpper = true;
    };
    using Block = std::array<AlignedBit, kBlock>;

    // How far each tone turns the phase over a bit beyond its reference,
    // radians: both alike when the tones lie off centre (as while the
    // tracker is still closing in), apart when the shift is not 170 Hz.
    struct ExtraTurns {
        double lower = 0.0;
        double upper = 0.0;
    };

    static AlignedBit align(const ToneSample& bit);

    // Log-likelihood ratio of the middle bit being B (positive), over the
    // hypotheses of the whole block; scale: the signal's amplitude in a bit
    // sum over the noise variance per quadrature component.
    static double middleBitLlr(const Block& bits, double scale, const ExtraTurns& extra);

    // Two successive bits.
    void observe(const AlignedBit& earlier, const AlignedBit& later);
    // Whether the signal keeps its phase from bit to bit.
    bool continuous() const { return continuous_; }
    // How well it did lately: 1 for a steady strong signal, near 0 for
    // noise or a phase broken at each change of tone.
    double agreement() const;
    ExtraTurns extraTurns() const;
    void reset();

private:
    std::complex<double> meanTurn_;  // the turn at a change of tone, averaged
    double size_ = 0.0;              // the mean of its size
    std::complex<double> upperRun_, lowerRun_;  // the turn over a tone kept, averaged
    long upperRuns_ = 0, lowerRuns_ = 0;        // tones kept measured
    bool continuous_ = false;
};

}  // namespace sitorb
