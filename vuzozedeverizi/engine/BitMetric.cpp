#include "BitMetric.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sitorb {

namespace {
constexpr double kNoiseBits = 200.0;
constexpr double kSignalBits = 16.0;
}  // namespace

double BitMetric::logBesselI0(double x) {
    x = std::abs(x);
    if (x < 3.75) {
        const double t = (x / 3.75) * (x / 3.75);
        return std::log(1.0 + t * (3.5156229 + t * (3.0899424 + t * (1.2067492 + t * (0.2659732 + t * (0.0360768 + t * 0.0045813))))));
    }
    const double t = 3.75 / x;
    const double poly = 0.39894228 + t * (0.01328592 + t * (0.00225319 + t * (-0.00157565 + t * (0.00916281 +
                        t * (-0.02057706 + t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))));
    return x - 0.5 * std::log(x) + std::log(poly);
}

void BitMetric::reset() {
    noise_ = signal_ = 0.0;
    count_ = 0;
}

float BitMetric::push(const ToneSample& bit) {
    const double eb = double(bit.b) * bit.b, ey = double(bit.y) * bit.y;
    const double weak = std::min(eb, ey), strong = std::max(eb, ey);
    ++count_;
    // Short averages while the estimates start up.
    const double noiseRate = 1.0 / std::min<double>(count_, kNoiseBits);
    const double signalRate = 1.0 / std::min<double>(count_, kSignalBits);
    noise_ += noiseRate * (weak - noise_);
    signal_ += signalRate * (strong - weak - signal_);
    if (noise_ <= 0.0) return 0.0f;

    // The weaker tone holds noise only at a good signal-to-noise ratio (mean
    // 2 sigma^2); on noise alone the minimum of two draws has mean sigma^2.
    const double a2 = std::max(signal_, 1e-9 * noise_);
    const double snr = a2 / noise_;  // A^2 / (2 sigma^2) at a good ratio
    const double sigma2 = noise_ / (2.0 - std::exp(-snr / 2.0));
    const double a = std::sqrt(a2);
    return static_cast<float>(logBesselI0(a * bit.b / sigma2) - logBesselI0(a * bit.y / sigma2));
}

}  // namespace sitorb
