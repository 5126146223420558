#include "PhaseContinuity.h"

#include "LogBessel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sitorb {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// How far each tone's reference turns per sample, and the signal per bit.
constexpr double kReferenceTurn = kTwoPi * ToneDemodulator::kShiftHalfHz / 1000.0;
constexpr double kBitTurn = kReferenceTurn * ToneDemodulator::kSamplesPerBit;
constexpr double kAverage = 1.0 / 50.0;  // changes of tone: about a second
// A transmitter's shift stays as it is: its tones kept are averaged longer.
constexpr double kShiftAverage = 1.0 / 500.0;
constexpr long kShiftMeasured = 100;  // tones kept of each before the shift counts
// Agreement at which blocks are taken up, and below which they are given up.
constexpr double kTakeUp = 0.35, kGiveUp = 0.2;
// Neighbouring bits' ratios share their observations; summed over a
// character as if they did not, they would overstate its certainty.
constexpr double kShared = 0.6;

constexpr int kHypotheses = 1 << PhaseContinuity::kBlock;
constexpr double kNegligible = 40.0;  // nats

double logSumExp(const double* v, int n) {
    const double top = *std::max_element(v, v + n);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += std::exp(v[i] - top);
    return top + std::log(sum);
}

}  // namespace

PhaseContinuity::AlignedBit PhaseContinuity::align(const ToneSample& bit) {
    const std::complex<double> at = std::polar(1.0, kReferenceTurn * bit.start);
    return {{std::complex<double>(bit.lower) * std::conj(at), std::complex<double>(bit.upper) * at},
            (bit.b > bit.y) == bit.bIsUpper,
            bit.bIsUpper};
}

double PhaseContinuity::middleBitLlr(const Block& bits, double scale, const ExtraTurns& extra) {
    // How far each tone takes the signal's phase over a bit, and over the
    // first half of one (where its bit sum's phase stands), taken back.
    const std::array<std::complex<double>, 2> stepBack{std::polar(1.0, kBitTurn - extra.lower),
                                                       std::polar(1.0, -kBitTurn - extra.upper)};
    const std::array<std::complex<double>, 2> halfBack{std::polar(1.0, -extra.lower / 2), std::polar(1.0, -extra.upper / 2)};
    // Every hypothesis' sum, built bit by bit: bit j of the index is the
    // tone of bit j (1 upper); back: the phase its bits so far turned, taken back.
    std::array<std::complex<double>, kHypotheses> sum{}, back{};
    back[0] = 1.0;
    for (int j = 0, known = 1; j < kBlock; ++j, known <<= 1) {
        const std::array<std::complex<double>, 2> term{bits[j].sums[0] * halfBack[0], bits[j].sums[1] * halfBack[1]};
        for (int h = known - 1; h >= 0; --h) {
            for (int up = 1; up >= 0; --up) {
                const int next = h | (up ? known : 0);
                sum[next] = sum[h] + term[up] * back[h];
                back[next] = back[h] * stepBack[up];
            }
        }
    }
    std::array<double, kHypotheses> x{};
    for (int h = 0; h < kHypotheses; ++h) x[h] = scale * std::sqrt(std::norm(sum[h]));
    // ln I0(x) grows as x: hypotheses far below the best weigh nothing. It
    // also bounds a bit's ratio near kShared * kNegligible, so that a burst
    // on a few bits never vouches for a whole character.
    const double least = *std::max_element(x.begin(), x.end()) - kNegligible;
    std::array<double, kHypotheses / 2> upper{}, lower{};
    int nUpper = 0, nLower = 0;
    for (int h = 0; h < kHypotheses; ++h) {
        if (x[h] < least) continue;
        const double metric = logBesselI0(x[h]);
        if ((h >> kHalf) & 1)
            upper[nUpper++] = metric;
        else
            lower[nLower++] = metric;
    }
    // With one side all negligible, the ratio is bounded by the margin.
    const double upperLog = nUpper > 0 ? logSumExp(upper.data(), nUpper) : logBesselI0(least);
    const double lowerLog = nLower > 0 ? logSumExp(lower.data(), nLower) : logBesselI0(least);
    const double upperOverLower = kShared * (upperLog - lowerLog);
    return bits[kHalf].bIsUpper ? upperOverLower : -upperOverLower;
}

void PhaseContinuity::observe(const AlignedBit& earlier, const AlignedBit& later) {
    const bool first = earlier.upperStronger, second = later.upperStronger;
    const std::complex<double> turn =
        later.sums[second] * std::conj(earlier.sums[first]) * std::polar(1.0, first ? -kBitTurn : kBitTurn);
    // A tone kept over two bits keeps its phase on any transmitter, and
    // shows how far that tone turns beyond its reference; only a change of
    // tone tells whether the phase is kept.
    if (first == second) {
        // Measured only on a signal shown to keep its phase: noise or a
        // carrier before it would bend the estimate for a long while.
        if (!continuous_) return;
        std::complex<double>& run = first ? upperRun_ : lowerRun_;
        run += kShiftAverage * (turn - run);
        ++(first ? upperRuns_ : lowerRuns_);
        return;
    }
    meanTurn_ += kAverage * (turn - meanTurn_);
    size_ += kAverage * (std::abs(turn) - size_);
    const double a = agreement();
    if (!continuous_ && a > kTakeUp) continuous_ = true;
    if (continuous_ && a < kGiveUp) {
        // The next signal may come from another transmitter.
        continuous_ = false;
        upperRun_ = lowerRun_ = {};
        upperRuns_ = lowerRuns_ = 0;
    }
}

double PhaseContinuity::agreement() const { return size_ > 0.0 ? std::abs(meanTurn_) / size_ : 0.0; }

// At a change of tone the turns of both tones come in halves, so their
// mean shows there; how far they differ (a shift not 170 Hz) shows over
// tones kept.
PhaseContinuity::ExtraTurns PhaseContinuity::extraTurns() const {
    const double mean = std::arg(meanTurn_);
    const bool measured = std::min(upperRuns_, lowerRuns_) >= kShiftMeasured;
    const double apart = measured ? std::arg(upperRun_ * std::conj(lowerRun_)) / 2 : 0.0;
    return {mean - apart, mean + apart};
}

void PhaseContinuity::reset() {
    meanTurn_ = upperRun_ = lowerRun_ = {};
    upperRuns_ = lowerRuns_ = 0;
    size_ = 0.0;
    continuous_ = false;
}

}  // namespace sitorb
