#include "ToneTracker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sitorb {

namespace {
constexpr double kRate = 1000.0;
constexpr int kShiftHalf = 85;
constexpr double kLobeHz = 25.0;
constexpr double kAverageHops = 12.0;  // 1.5 s of spectra
// The lobe grid covers every tone of a pair in the search range.
constexpr int kGridHalf = static_cast<int>(ToneTracker::kSearchHz + kShiftHalf + 1);
constexpr int kFollowHz = 10;  // how far from where it was the pair is looked for
constexpr double kFollowRate = 1.0 / 1000.0;  // of the error, per sample: about 1 s
// A pair's excess over noise, in shares of the noise lobe, to be followed
// at all, and to be moved to.
constexpr double kPresent = 0.3, kAcquire = 0.6;
constexpr long kSettleHops = 12;  // spectra averaged before the first decision
constexpr double kSwitchRatio = 2.0;  // a pair elsewhere this much stronger takes over
constexpr int kSwitchHops = 3;        // for this many analyses in a row
}  // namespace

ToneTracker::ToneTracker() : fft_(FftwPlan::complexForward(kSize)) {
    for (int i = 0; i < kSize; ++i) window_[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (i + 0.5) / kSize);
    lobes_.assign(2 * kGridHalf + 1, 0.0);
    binLobes_.assign(2 * (static_cast<std::size_t>(kGridHalf * kSize / kRate) + 2) + 1, 0.0);
}

void ToneTracker::reset() {
    ring_.fill({});
    head_ = sinceHop_ = 0;
    hops_ = 0;
    average_.fill(0.0);
    offset_ = 0.0;
    betterHops_ = 0;
    present_ = false;
    moves_ = 0;
}

void ToneTracker::retune(double hz) {
    // Small steps come from the application's AFC, which follows the same
    // tones; a large one is a new tuning, around which the search starts anew.
    if (std::abs(hz) < kLobeHz / 2) {
        offset_ = std::clamp(offset_ - hz, -kSearchHz, kSearchHz);
        return;
    }
    hops_ = 0;
    offset_ = 0.0;
    betterHops_ = 0;
    present_ = false;
    ++moves_;
}

void ToneTracker::push(std::complex<float> z) {
    ring_[head_] = z;
    head_ = head_ + 1 == kSize ? 0 : head_ + 1;
    if (++sinceHop_ == kHop) {
        sinceHop_ = 0;
        analyse();
    }
}

void ToneTracker::computeLobes() {
    // At every bin first, then on the 1 Hz grid between them.
    constexpr double bin = kRate / kSize;
    constexpr int reach = static_cast<int>(kLobeHz / bin);
    const int last = static_cast<int>(kGridHalf / bin) + 2;
    for (int k = -last; k <= last; ++k) {
        const int i = k + kSize / 2;
        double sum = 0.0;
        for (int j = -reach; j <= reach; ++j) sum += average_[i + j] * (1.0 - std::abs(j) * bin / kLobeHz);
        binLobes_[static_cast<std::size_t>(k + last)] = sum;
    }
    for (int g = -kGridHalf; g <= kGridHalf; ++g) {
        const double x = g / bin + last;
        const auto k = static_cast<std::size_t>(x);
        const double w = x - static_cast<double>(k);
        lobes_[g + kGridHalf] = binLobes_[k] + w * (binLobes_[k + 1] - binLobes_[k]);
    }
}

double ToneTracker::lobeAt(int hz) const { return lobes_[std::clamp(hz + kGridHalf, 0, 2 * kGridHalf)]; }

double ToneTracker::pairScore(int centreHz) const {
    return std::min(lobeAt(centreHz - kShiftHalf), lobeAt(centreHz + kShiftHalf));
}

void ToneTracker::analyse() {
    std::complex<double>* in = fft_.complexInput();
    const std::complex<double>* out = fft_.output();
    for (int i = 0; i < kSize; ++i) {
        const std::complex<float> z = ring_[(head_ + i) % kSize];
        in[i] = {z.real() * window_[i], z.imag() * window_[i]};
    }
    fft_.execute();
    const double rate = 1.0 / std::min(static_cast<double>(++hops_), kAverageHops);
    for (int i = 0; i < kSize; ++i) {
        const std::complex<double> c = out[(i + kSize / 2) % kSize];
        average_[i] += rate * (c.real() * c.real() + c.imag() * c.imag() - average_[i]);
    }
    if (hops_ < kSettleHops) return;  // nothing is decided before the average settles
    computeLobes();

    // The noise lobe: a lower quartile of all lobes, since stations fill
    // at most a few of them.
    sorted_ = lobes_;
    std::nth_element(sorted_.begin(), sorted_.begin() + sorted_.size() / 4, sorted_.end());
    const double noise = sorted_[sorted_.size() / 4];
    if (noise <= 0.0) return;

    const int range = static_cast<int>(kSearchHz);
    int best = 0;
    double bestScore = -1.0;
    for (int c = -range; c <= range; ++c)
        if (const double s = pairScore(c); s > bestScore) bestScore = s, best = c;
    const int near = std::clamp(static_cast<int>(std::lround(offset_)), -range, range);
    double followScore = -1.0;
    for (int c = std::max(-range, near - kFollowHz); c <= std::min(range, near + kFollowHz); ++c)
        followScore = std::max(followScore, pairScore(c));

    const double bestExcess = bestScore - noise, followExcess = followScore - noise;
    if (bestExcess > kAcquire * noise && bestExcess > kSwitchRatio * std::max(followExcess, 0.0)) {
        present_ = false;
        if (++betterHops_ >= kSwitchHops) {
            offset_ = centre(best);
            betterHops_ = 0;
            ++moves_;
        }
        return;
    }
    betterHops_ = 0;
    present_ = followExcess > kPresent * noise;
}

void ToneTracker::follow(double errorHz, int samples) {
    if (present_) offset_ = std::clamp(offset_ + kFollowRate * samples * errorHz, -kSearchHz, kSearchHz);
}

double ToneTracker::centre(int nearHz) const {
    // Both lobes together: their shapes mirror each other about the centre.
    const auto sum = [&](int c) { return lobeAt(c - kShiftHalf) + lobeAt(c + kShiftHalf); };
    const int range = static_cast<int>(kSearchHz);
    int best = nearHz;
    for (int c = std::max(-range, nearHz - kFollowHz); c <= std::min(range, nearHz + kFollowHz); ++c)
        if (sum(c) > sum(best)) best = c;
    // The vertex of the parabola through the peak and its neighbours.
    const double l = sum(best - 1), m = sum(best), r = sum(best + 1);
    const double curvature = l - 2.0 * m + r;
    const double vertex = curvature < 0.0 ? std::clamp(0.5 * (l - r) / curvature, -0.5, 0.5) : 0.0;
    return std::clamp(best + vertex, -kSearchHz, kSearchHz);
}

}  // namespace sitorb
