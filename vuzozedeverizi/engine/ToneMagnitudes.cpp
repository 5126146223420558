#include "ToneMagnitudes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sitorb {

namespace {
constexpr double kFloorLevel = 80.0;
constexpr double kPerDecibel = 10.0;
}  // namespace

void ToneMagnitudes::configure(double sampleRate) {
    rate_ = sampleRate;
    // A transform as long as one over the bin width spaces its bins one bin width apart.
    size_ = static_cast<std::size_t>(std::lround(sampleRate / kToneBinHz));
    hop_ = static_cast<std::size_t>(std::lround(sampleRate / 4.0));
    window_.resize(size_);
    for (std::size_t i = 0; i < size_; ++i)
        window_[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (i + 0.5) / size_);
    power_.assign(size_ / 2 + 1, 0.0);
    fft_ = FftwPlan::realForward(size_);
    reset();
}

void ToneMagnitudes::reset() {
    ring_.assign(size_, 0.0);
    head_ = 0;
    sinceRefresh_ = 0;
    smoothed_.fill(0.0);
    bins_.fill(0);
}

void ToneMagnitudes::push(const std::int16_t* samples, std::size_t count) {
    if (size_ == 0) return;
    while (count > 0) {
        // Only the last size_ samples before a refresh are transformed:
        // those before them are passed over.
        const std::size_t untilRefresh = hop_ - sinceRefresh_;
        const std::size_t taken = std::min(untilRefresh, count);
        const std::size_t passed = std::min(taken, untilRefresh > size_ ? untilRefresh - size_ : 0);
        for (std::size_t i = passed; i < taken; ++i) {
            ring_[head_] = samples[i];
            head_ = head_ + 1 == size_ ? 0 : head_ + 1;
        }
        samples += taken;
        count -= taken;
        sinceRefresh_ += taken;
        if (sinceRefresh_ == hop_) {
            sinceRefresh_ = 0;
            refresh();
        }
    }
}

void ToneMagnitudes::refresh() {
    double* in = fft_.realInput();
    for (std::size_t i = 0; i < size_; ++i) in[i] = ring_[(head_ + i) % size_] * window_[i];
    fft_.execute();
    const std::complex<double>* out = fft_.output();
    for (std::size_t k = 0; k < power_.size(); ++k) power_[k] = out[k].real() * out[k].real() + out[k].imag() * out[k].imag();

    // Bin b lies at b * kToneBinHz; the transform's own spacing is near kToneBinHz.
    for (std::size_t b = 0; b < kToneBins; ++b) {
        const double k = b * kToneBinHz * size_ / rate_;
        const auto k0 = static_cast<std::size_t>(k);
        double p = 0.0;
        if (k0 + 1 < power_.size()) p = power_[k0] + (k - k0) * (power_[k0 + 1] - power_[k0]);
        smoothed_[b] = 0.5 * smoothed_[b] + 0.5 * p;
    }
    auto sorted = smoothed_;
    std::nth_element(sorted.begin(), sorted.begin() + kToneBins / 2, sorted.end());
    // A floor below one LSB over the window means silence.
    const double floor = std::max(sorted[kToneBins / 2], static_cast<double>(size_));
    for (std::size_t b = 0; b < kToneBins; ++b) {
        const double db = smoothed_[b] > 0.0 ? 10.0 * std::log10(smoothed_[b] / floor) : -100.0;
        bins_[b] = static_cast<std::uint32_t>(std::clamp(kFloorLevel + kPerDecibel * db, 0.0, 65535.0));
    }
}

}  // namespace sitorb
