#include "Resampler.h"

#include <liquid/liquid.h>

#include <cmath>
#include <numbers>
#include <numeric>

namespace sitorb {

void Resampler::configure(double inputRate) {
    inputRate_ = inputRate;
    stride_ = inputRate / kOutputRate;
    // Flat to 250 Hz; what lies beyond 750 Hz is gone before it could fold
    // back inside +-250 Hz at the output rate.
    constexpr double kCutoffHz = 500.0, kTransitionHz = 500.0, kStopbandDb = 60.0;
    const double dw = 2.0 * std::numbers::pi * kTransitionHz / inputRate;
    taps_ = static_cast<std::size_t>(std::ceil((kStopbandDb - 8.0) / (2.285 * dw))) | 1u;
    bank_.assign(kPhases * taps_, 0.0f);
    for (int p = 0; p < kPhases; ++p) {
        float* h = &bank_[p * taps_];
        liquid_firdes_kaiser(static_cast<unsigned>(taps_), static_cast<float>(kCutoffHz / inputRate),
                             static_cast<float>(kStopbandDb), static_cast<float>(p) / kPhases - 0.5f, h);
        const float sum = std::accumulate(h, h + taps_, 0.0f);
        for (std::size_t k = 0; k < taps_; ++k) h[k] /= sum * 32768.0f;
    }
    setMixFrequency(mixHz_);
    reset();
}

void Resampler::setMixFrequency(double hz) {
    mixHz_ = hz;
    if (inputRate_ > 0.0) step_ = std::polar(1.0, -2.0 * std::numbers::pi * hz / inputRate_);
}

void Resampler::reset() {
    history_.assign(2 * taps_, {});
    head_ = 0;
    untilNext_ = stride_;
    rotor_ = {1.0, 0.0};
}

void Resampler::process(const std::int16_t* samples, std::size_t count, std::vector<std::complex<float>>& out) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto mixed = std::complex<float>(rotor_ * static_cast<double>(samples[i]));
        rotor_ *= step_;
        if (++sinceRenorm_ == 4096) {
            rotor_ /= std::abs(rotor_);
            sinceRenorm_ = 0;
        }
        history_[head_] = history_[head_ + taps_] = mixed;
        head_ = head_ + 1 == taps_ ? 0 : head_ + 1;

        untilNext_ -= 1.0;
        if (untilNext_ > 0.0) continue;
        // The output instant lies untilNext_ (<= 0) samples from the newest one.
        const int phase = static_cast<int>(std::lround(-untilNext_ * kPhases)) % kPhases;
        const float* h = &bank_[phase * taps_];
        const std::complex<float>* x = &history_[head_];  // oldest first
        float re = 0.0f, im = 0.0f;
        for (std::size_t k = 0; k < taps_; ++k) {
            re += h[k] * x[k].real();
            im += h[k] * x[k].imag();
        }
        out.emplace_back(re, im);
        untilNext_ += stride_;
    }
}

}  // namespace sitorb
