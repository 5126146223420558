#include "BitMetric.h"

#include "LogBessel.h"

#include <algorithm>
#include <cmath>

namespace sitorb {

namespace {
constexpr double kWeakBits = 200.0;
double energy(const ToneSample& s) { return double(s.b) * s.b + double(s.y) * s.y; }
}  // namespace

void BitMetric::reset() {
    bits_.fill({});
    aligned_.fill({});
    energySum_ = weak_ = 0.0;
    count_ = 0;
    continuity_.reset();
}

std::optional<float> BitMetric::push(const ToneSample& bit, double noiseEnergy) {
    const int slot = static_cast<int>(count_ % kWindow);
    energySum_ += energy(bit) - energy(bits_[slot]);
    bits_[slot] = bit;
    aligned_[slot] = PhaseContinuity::align(bit);
    if (count_ > 0) continuity_.observe(aligned_[(slot + kWindow - 1) % kWindow], aligned_[slot]);
    ++count_;
    const double weak = std::min(double(bit.b) * bit.b, double(bit.y) * bit.y);
    weak_ += (weak - weak_) / std::min<double>(count_, kWeakBits);
    if (count_ <= kLead) return std::nullopt;

    // The weaker tone's mean lies between half the noise (no signal) and
    // all of it (strong signal): this bounds a noise probe that a narrow
    // receiver filter or a neighbouring station has misled.
    const double noise = std::clamp(noiseEnergy, weak_, 2.0 * weak_);
    if (noise <= 0.0) return 0.0f;
    const double sigma2 = noise / 2.0;  // per quadrature component
    // Over the window each bit holds the signal in one tone, noise in both.
    const double mean = energySum_ / static_cast<double>(std::min<long>(count_, kWindow));
    const double a2 = std::max(mean - 2.0 * noise, 0.02 * noise);
    const double a = std::sqrt(a2);
    const int middle = (slot + kWindow - kLead) % kWindow;
    if (continuity_.continuous() && count_ > kLead + PhaseContinuity::kHalf) {
        PhaseContinuity::Block block;
        for (int j = 0; j < PhaseContinuity::kBlock; ++j)
            block[j] = aligned_[(middle + j - PhaseContinuity::kHalf + kWindow) % kWindow];
        return static_cast<float>(PhaseContinuity::middleBitLlr(block, a / sigma2, continuity_.extraTurns()));
    }
    const ToneSample& mid = bits_[middle];
    return static_cast<float>(logBesselI0(a * mid.b / sigma2) - logBesselI0(a * mid.y / sigma2));
}

}  // namespace sitorb
