#include "Resampler.h"

#include <liquid/liquid.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <mutex>
#include <numbers>
#include <numeric>
#include <vector>

namespace sitorb {

Resampler::FilterBank Resampler::design(double inputRate) {
    // Flat to 250 Hz; what lies beyond 750 Hz is gone before it could fold
    // back inside +-250 Hz at the output rate.
    constexpr double kCutoffHz = 500.0, kTransitionHz = 500.0, kStopbandDb = 60.0;
    const double dw = 2.0 * std::numbers::pi * kTransitionHz / inputRate;
    Resampler::FilterBank bank;
    bank.taps = static_cast<std::size_t>(std::ceil((kStopbandDb - 8.0) / (2.285 * dw))) | 1u;
    bank.coefficients.assign((kPhases + 1) * bank.taps, 0.0f);
    // What liquid_firdes_kaiser computes for each phase, with the Kaiser
    // window (the same for every phase, and the slow part) computed once.
    const unsigned taps = static_cast<unsigned>(bank.taps);
    const float beta = kaiser_beta_As(static_cast<float>(kStopbandDb));
    std::vector<float> window(bank.taps);
    for (unsigned k = 0; k < taps; ++k) window[k] = liquid_kaiser(k, taps, beta);
    const float fc = static_cast<float>(kCutoffHz / inputRate);
    for (int p = 0; p <= kPhases; ++p) {
        float* h = &bank.coefficients[p * bank.taps];
        const float mu = static_cast<float>(p) / kPhases - 0.5f;
        for (unsigned k = 0; k < taps; ++k) {
            const float t = static_cast<float>(k) - static_cast<float>(taps - 1) / 2 + mu;
            h[k] = sincf(2.0f * fc * t) * window[k];
        }
        const float sum = std::accumulate(h, h + bank.taps, 0.0f);
        for (std::size_t k = 0; k < bank.taps; ++k) h[k] /= sum * 32768.0f;
    }
    return bank;
}

namespace {

// The dot product of n coefficients with n samples, in eight running sums
// that the compiler keeps in vector registers.
float dot(const float* h, const float* x, std::size_t n) {
    constexpr std::size_t kLanes = 8;
    std::array<float, kLanes> sums{};
    std::size_t k = 0;
    for (; k + kLanes <= n; k += kLanes)
        for (std::size_t j = 0; j < kLanes; ++j) sums[j] += h[k + j] * x[k + j];
    float sum = 0.0f;
    for (; k < n; ++k) sum += h[k] * x[k];
    for (float s : sums) sum += s;
    return sum;
}

// A design takes some milliseconds, and a decoder switches between a
// recording's rate and the live rate, so the designs of the rates used
// last are kept for every decoder.
std::shared_ptr<const Resampler::FilterBank> bankFor(double inputRate) {
    constexpr std::size_t kRatesKept = 4;
    static std::mutex mutex;
    static std::deque<std::pair<double, std::shared_ptr<const Resampler::FilterBank>>> kept;  // latest first
    std::lock_guard lock(mutex);
    auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) { return entry.first == inputRate; });
    std::shared_ptr<const Resampler::FilterBank> bank;
    if (found != kept.end()) {
        bank = found->second;
        kept.erase(found);
    } else {
        bank = std::make_shared<const Resampler::FilterBank>(Resampler::design(inputRate));
    }
    kept.emplace_front(inputRate, bank);
    if (kept.size() > kRatesKept) kept.pop_back();
    return bank;
}

}  // namespace

bool Resampler::configure(double inputRate) {
    if (!(inputRate >= kOutputRate && std::isfinite(inputRate))) return false;
    inputRate_ = inputRate;
    stride_ = inputRate / kOutputRate;
    bank_ = bankFor(inputRate);
    taps_ = bank_->taps;
    setMixFrequency(mixHz_);
    reset();
    return true;
}

void Resampler::setMixFrequency(double hz) {
    mixHz_ = hz;
    // Mixing by hz and by hz plus the sample rate is the same; reduced first,
    // any finite frequency keeps the phase step finite.
    if (inputRate_ > 0.0) step_ = std::polar(1.0, -2.0 * std::numbers::pi * std::fmod(hz, inputRate_) / inputRate_);
}

void Resampler::reset() {
    real_.assign(2 * taps_, 0.0f);
    imag_.assign(2 * taps_, 0.0f);
    head_ = 0;
    untilNext_ = stride_;
    rotor_ = {1.0, 0.0};
}

void Resampler::process(const std::int16_t* samples, std::size_t count, std::vector<std::complex<float>>& out) {
    if (!bank_) return;
    // The state in locals, which the compiler keeps in registers; the rotor
    // as its two parts, since each part of a mixed sample goes to a buffer
    // of its own.
    const float* coefficients = bank_->coefficients.data();
    float* real = real_.data();
    float* imag = imag_.data();
    const std::size_t taps = taps_;
    const double stepRe = step_.real(), stepIm = step_.imag();
    double re = rotor_.real(), im = rotor_.imag();
    std::size_t head = head_, sinceRenorm = sinceRenorm_;
    double untilNext = untilNext_;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = samples[i];
        real[head] = real[head + taps] = static_cast<float>(re * x);
        imag[head] = imag[head + taps] = static_cast<float>(im * x);
        const double turned = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = turned;
        if (++sinceRenorm == 4096) {
            const double size = std::hypot(re, im);
            re /= size;
            im /= size;
            sinceRenorm = 0;
        }
        head = head + 1 == taps ? 0 : head + 1;

        untilNext -= 1.0;
        if (untilNext > 0.0) continue;
        // The output instant lies untilNext (in (-1, 0]) samples from the
        // newest one; rounded, the delay may reach a whole sample.
        const int phase = static_cast<int>(std::lround(-untilNext * kPhases));
        const float* h = &coefficients[phase * taps];
        // From the oldest sample on.
        out.emplace_back(dot(h, real + head, taps), dot(h, imag + head, taps));
        untilNext += stride_;
    }
    rotor_ = {re, im};
    head_ = head;
    sinceRenorm_ = sinceRenorm;
    untilNext_ = untilNext;
}

}  // namespace sitorb
