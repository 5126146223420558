#include "RateReducer.h"

#include <liquid/liquid.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace sitorb {

namespace {
// Flat to 0.3 of the reduced rate; from half of it, where folding would
// start, at least 70 dB down.
constexpr double kPassEdge = 0.3, kStopEdge = 0.5, kStopbandDb = 70.0;
// A bound for absurd steps; real ones (up to 192 kHz to 48 kHz) need far fewer.
constexpr std::size_t kMostTaps = 2047;
}  // namespace

std::uint64_t RateReducer::stepFor(double inputRate, double maxRate) {
    if (!(inputRate > maxRate)) return 1;
    constexpr double kLargest = 9.2e18;  // within std::uint64_t
    return static_cast<std::uint64_t>(std::min(std::ceil(inputRate / maxRate), kLargest));
}

RateReducer::RateReducer(std::uint64_t step) : step_(std::max<std::uint64_t>(step, 1)) {
    if (step_ > 1) {
        const double s = static_cast<double>(step_);
        const double transition = (kStopEdge - kPassEdge) / s;  // in cycles per input sample
        const double wanted = std::ceil((kStopbandDb - 8.0) / (2.285 * 2.0 * std::numbers::pi * transition));
        taps_ = std::min(static_cast<std::size_t>(std::min(wanted, static_cast<double>(kMostTaps))) | 1u, kMostTaps);
        filter_.resize(taps_);
        const float cutoff = static_cast<float>((kPassEdge + kStopEdge) / 2.0 / s);
        liquid_firdes_kaiser(static_cast<unsigned>(taps_), cutoff, static_cast<float>(kStopbandDb), 0.0f, filter_.data());
        const float sum = std::accumulate(filter_.begin(), filter_.end(), 0.0f);
        for (float& h : filter_) h /= sum;
        std::reverse(filter_.begin(), filter_.end());
    }
    dueIn_ = (taps_ - 1) / 2 + 1;  // the first output is centred on the first input
    history_.assign(2 * taps_, 0.0f);
}

void RateReducer::push(std::int16_t sample, std::vector<std::int16_t>& out) {
    ++received_;
    if (step_ == 1) {
        out.push_back(sample);
        ++given_;
        return;
    }
    take(static_cast<float>(sample), out);
}

void RateReducer::take(float sample, std::vector<std::int16_t>& out) {
    history_[head_] = history_[head_ + taps_] = sample;
    head_ = head_ + 1 == taps_ ? 0 : head_ + 1;
    if (--dueIn_ > 0) return;
    dueIn_ = step_;
    giveNext(out);
}

void RateReducer::finish(std::vector<std::int16_t>& out) {
    if (step_ == 1) return;
    // Outputs centred on the last input samples see silence after them:
    // at most half the filter's length of it.
    const std::uint64_t owed = received_ / step_ + (received_ % step_ != 0 ? 1 : 0);
    while (given_ < owed) take(0.0f, out);
}

void RateReducer::giveNext(std::vector<std::int16_t>& out) {
    const float* x = &history_[head_];  // oldest first
    const float* h = filter_.data();
    // Four running sums, which the compiler can keep in one vector register.
    float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
    std::size_t k = 0;
    for (; k + 4 <= taps_; k += 4) {
        s0 += h[k] * x[k];
        s1 += h[k + 1] * x[k + 1];
        s2 += h[k + 2] * x[k + 2];
        s3 += h[k + 3] * x[k + 3];
    }
    for (; k < taps_; ++k) s0 += h[k] * x[k];
    const float sum = (s0 + s1) + (s2 + s3);
    out.push_back(static_cast<std::int16_t>(std::clamp(std::lround(sum), -32768L, 32767L)));
    ++given_;
}

}  // namespace sitorb
