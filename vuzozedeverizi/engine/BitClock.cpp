#include "BitClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sitorb {

namespace {
// About 1.4 s of averaging: steady at -11 dB, and through idle, whose
// rhythm is weak (two changes of tone in seven bits). A shorter average
// lets the timing wander a whole bit now and then on a weak signal: the
// framing slips, and text turns to garbage until it is found again.
constexpr float kAverage = 1.0f / 1400.0f;
constexpr double kMaxStep = 1.0;  // samples of correction per bit
// A bit rate off its nominal 100 baud (a transmitter's or a sound card's
// clock: a card at 47,952 Hz taken for 48,000 Hz gives +1000 ppm) moves
// the rhythm's peak steadily, and the average lags behind it, late on a
// fast clock and early on a slow one. The drift is measured from the steps
// the clock takes, averaged over about 5 s; a step counts at most
// kStepWeight from the drift measured so far, so that neither the scatter
// of steps on a weak signal nor the large steps of finding the timing pull
// it away, and the lead it gives stays steady.
constexpr double kDriftAverage = 1.0 / 500.0;
constexpr double kStepWeight = 0.05;  // samples per bit

// How far the average's peak lags one that moves `drift` samples per bit:
// the phase of the one-pole average at the rhythm's offset in frequency.
// Over 1.4 s this is well short of the time constant times the drift: 1.15
// samples at 1000 ppm, not 1.4, and 1.7 at 2000 ppm, not 2.8; a lead of
// the latter would sample off the peak by a quarter of a sample and more.
double lag(double drift) {
    constexpr double kTurn = 2.0 * std::numbers::pi;
    constexpr double kKeep = 1.0 - static_cast<double>(kAverage);
    const double w = kTurn * drift / (ToneDemodulator::kSamplesPerBit * ToneDemodulator::kSamplesPerBit);
    return std::atan2(kKeep * std::sin(w), 1.0 - kKeep * std::cos(w)) * ToneDemodulator::kSamplesPerBit / kTurn;
}
}  // namespace

BitClock::BitClock() {
    for (int k = 0; k < kPeriod; ++k)
        rotor_[k] = std::complex<float>(std::polar(1.0, -2.0 * std::numbers::pi * k / kPeriod));
}

void BitClock::reset() {
    rhythm_ = {};
    previous_ = {};
    n_ = 0;
    nextAt_ = kPeriod;
    drift_ = 0.0;
}

void BitClock::newPlace() { rhythm_ = {}; }

std::optional<ToneSample> BitClock::push(const ToneSample& s) {
    // The detector difference peaks mid-bit and dips at bit transitions.
    const float swing = std::abs(s.b - s.y);
    rhythm_ += kAverage * (swing * rotor_[n_ % kPeriod] - rhythm_);

    std::optional<ToneSample> bit;
    // nextAt_ lies between the previous sample (n_ - 1) and this one (n_).
    if (static_cast<double>(n_) >= nextAt_) {
        const auto w = static_cast<float>(1.0 - (static_cast<double>(n_) - nextAt_));
        bit = ToneSample{previous_.b + w * (s.b - previous_.b),
                         previous_.y + w * (s.y - previous_.y),
                         previous_.upper + w * (s.upper - previous_.upper),
                         previous_.lower + w * (s.lower - previous_.lower),
                         previous_.start + w,
                         s.bIsUpper};
        // Steer the next sampling instant towards the peak of the rhythm.
        const double peak = -std::arg(rhythm_) * kPeriod / (2.0 * std::numbers::pi) + lag(drift_);
        const double due = nextAt_ + kPeriod;
        double error = std::remainder(peak - due, static_cast<double>(kPeriod));
        if (std::abs(rhythm_) == 0.0f) error = 0.0;
        const double step = std::clamp(error, -kMaxStep, kMaxStep);
        drift_ += kDriftAverage * std::clamp(step - drift_, -kStepWeight, kStepWeight);
        nextAt_ = due + step;
    }
    previous_ = s;
    ++n_;
    // Keep the counters small; the rhythm's phase depends only on n_ mod 10.
    if (n_ == 1'000'000) {
        n_ -= 1'000'000;
        nextAt_ -= 1'000'000.0;
    }
    return bit;
}

}  // namespace sitorb
