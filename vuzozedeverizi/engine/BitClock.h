#pragma once

#include "ToneDemodulator.h"

#include <array>
#include <complex>
#include <optional>

namespace sitorb {

// Finds the bit timing from the 100 Hz rhythm in the detector output and
// samples both tone envelopes where the bit filters peak, once per bit.
class BitClock {
public:
    BitClock();
    std::optional<ToneSample> push(const ToneSample& s);
    void reset();
    // The tones were found where the filters missed their keying: the
    // rhythm measured so far misleads, and is measured afresh. The timing
    // carries on from where it stands.
    void newPlace();

private:
    static constexpr int kPeriod = ToneDemodulator::kSamplesPerBit;

    std::array<std::complex<float>, kPeriod> rotor_{};
    std::complex<float> rhythm_;
    ToneSample previous_;
    long n_ = 0;          // samples seen
    double nextAt_ = kPeriod;  // sample time of the next bit
    double drift_ = 0.0;       // of the rhythm's peak, samples per bit
};

}  // namespace sitorb
