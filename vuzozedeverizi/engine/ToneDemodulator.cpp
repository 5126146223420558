#include "ToneDemodulator.h"

#include <numbers>

namespace sitorb {

ToneDemodulator::ToneDemodulator() {
    for (int k = 0; k < kPeriod; ++k) {
        const double w = 2.0 * std::numbers::pi * 85.0 * k / 1000.0;
        upper_[k] = std::complex<float>(std::polar(1.0, -w));
        lower_[k] = std::conj(upper_[k]);
    }
}

void ToneDemodulator::reset() {
    upperRing_.fill({});
    lowerRing_.fill({});
    upperSum_ = lowerSum_ = {};
    n_ = 0;
}

ToneSample ToneDemodulator::push(std::complex<float> z) {
    const int k = n_ % kPeriod;
    const int slot = n_ % kSamplesPerBit;
    const std::complex<double> up(z * upper_[k]), low(z * lower_[k]);
    upperSum_ += up - upperRing_[slot];
    lowerSum_ += low - lowerRing_[slot];
    upperRing_[slot] = up;
    lowerRing_[slot] = low;
    // Both periods divide 1000: restart the count before it grows.
    n_ = n_ + 1 == 1000 ? 0 : n_ + 1;
    const auto hi = static_cast<float>(std::abs(upperSum_));
    const auto lo = static_cast<float>(std::abs(lowerSum_));
    return invert_ ? ToneSample{lo, hi} : ToneSample{hi, lo};
}

}  // namespace sitorb
