/*
 * Detects two FSK tones in 1 kHz complex baseband, one sample per push call. Each sample is
 * rotated by the offset so the tones' centre sits at 0 Hz. It is then mixed with -85 Hz and +85 Hz
 * references and summed over a sliding 10-sample bit. Comparing each bit sum with the one a bit
 * earlier gives the phase turn behind frequencyError. Once per bit, two Hann-windowed probes at
 * -300 and +300 Hz on the unshifted input measure noise.
 */
#include "ToneDemodulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sitorb {

ToneDemodulator::ToneDemodulator() {
    for (int k = 0; k < kPeriod; ++k) {
        // 85 Hz over 200 samples is exactly 17 cycles, so the table repeats without a phase break.
        const double w = 2.0 * std::numbers::pi * kShiftHalfHz * k / 1000.0;
        upper_[k] = std::complex<float>(std::polar(1.0, -w));
        lower_[k] = std::conj(upper_[k]);
    }
    // Windowed so that the tones 215 Hz away hardly leak in; scaled so that
    // noise reads as it would through a 10-sample bit filter.
    double windowEnergy = 0.0;
    for (int k = 0; k < kProbe; ++k) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (k + 0.5) / kProbe);
        windowEnergy += w * w;
    }
    // This scale makes the squared window weights sum to 10, so white noise reads as it would
    // through a 10-sample rectangular sum.
    const double scale = std::sqrt(kSamplesPerBit / windowEnergy);
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < kProbe; ++k) {
            const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (k + 0.5) / kProbe);
            const double f = side == 0 ? -kNoiseOffsetHz : kNoiseOffsetHz;
            probe_[side][k] = std::complex<float>(std::polar(w * scale, -2.0 * std::numbers::pi * f * k / 1000.0));
        }
}

void ToneDemodulator::setOffset(double hz) {
    if (hz == offsetHz_) return;
    // After a jump the turn measured so far belongs to the old place.
    if (std::abs(hz - offsetHz_) > 5.0) turn_ = {};
    offsetHz_ = hz;
    // Multiplying by this step each millisecond moves a tone at hz down to 0 Hz.
    shiftStep_ = std::polar(1.0, -2.0 * std::numbers::pi * hz / 1000.0);
}

bool ToneDemodulator::showsKeyingAt(double hz) const {
    constexpr double kShowsHz = 30.0;
    const double apart = std::abs(hz - offsetHz_);
    // For example, a tone 170 Hz from the offset gives |170 - 170| = 0 and shows keying, while 85
    // Hz away gives min(85, 85), which does not.
    return std::min(apart, std::abs(apart - 2.0 * kShiftHalfHz)) < kShowsHz;
}

double ToneDemodulator::frequencyError() const {
    // The phase turn over 10 ms maps to Hz: a turn of pi gives 50 Hz, hence the +-50 Hz range.
    return std::arg(turn_) * 1000.0 / (2.0 * std::numbers::pi * kSamplesPerBit);
}

double ToneDemodulator::noiseEnergy() const { return std::min(sideNoise_[0], sideNoise_[1]); }

void ToneDemodulator::reset() {
    upperRing_.fill({});
    lowerRing_.fill({});
    upperSum_ = lowerSum_ = {};
    upperSums_.fill({});
    lowerSums_.fill({});
    turn_ = {};
    n_ = 0;
    shift_ = {1.0, 0.0};
    recent_.fill({});
    sideNoise_.fill(0.0);
    probes_ = 0;
}

ToneSample ToneDemodulator::push(std::complex<float> z) {
    const int k = n_ % kPeriod;
    const int slot = n_ % kSamplesPerBit;
    const auto centred = std::complex<float>(shift_ * std::complex<double>(z));
    shift_ *= shiftStep_;
    // Renormalising once per period stops rounding from drifting the rotator's magnitude.
    if (k == 0) shift_ /= std::abs(shift_);
    const std::complex<double> up(centred * upper_[k]), low(centred * lower_[k]);
    // The sliding sum adds the newest product and drops the one from 10 samples ago, which is
    // stored in the same slot.
    upperSum_ += up - upperRing_[slot];
    lowerSum_ += low - lowerRing_[slot];
    upperRing_[slot] = up;
    lowerRing_[slot] = low;
    // The slot still holds the sum from exactly one bit earlier, before it is overwritten below.
    const std::complex<double> turn = upperSum_ * std::conj(upperSums_[slot]) + lowerSum_ * std::conj(lowerSums_[slot]);
    upperSums_[slot] = upperSum_;
    lowerSums_[slot] = lowerSum_;
    // An exponential average over about 300 samples, 0.3 s.
    turn_ += (turn - turn_) / 300.0;
    // The noise probes stay where they are in the baseband.
    recent_[n_ % kProbe] = z;
    if (n_ % kSamplesPerBit == 0) {
        ++probes_;
        // For the first 200 reads this is a plain running mean; after that it is an exponential
        // average with about a 200-read memory.
        const double rate = 1.0 / static_cast<double>(std::min(probes_, 200L));
        for (int side = 0; side < 2; ++side) {
            std::complex<float> acc;
            // Because n_ is the newest slot, starting at n_ + 1 reads the last 20 samples oldest
            // first.
            for (int k = 0; k < kProbe; ++k) acc += probe_[side][k] * recent_[(n_ + 1 + k) % kProbe];
            sideNoise_[side] += rate * (std::norm(acc) - sideNoise_[side]);
        }
    }
    // All periods divide 1000: restart the count before it grows.
    n_ = n_ + 1 == 1000 ? 0 : n_ + 1;
    const auto hi = static_cast<float>(std::abs(upperSum_));
    const auto lo = static_cast<float>(std::abs(lowerSum_));
    // The sum covers samples k-9 .. k, so the bit began at k - 9.5.
    return ToneSample{invert_ ? lo : hi,
                      invert_ ? hi : lo,
                      std::complex<float>(upperSum_),
                      std::complex<float>(lowerSum_),
                      static_cast<float>(k) - (kSamplesPerBit - 0.5f),
                      !invert_};
}

}  // namespace sitorb
