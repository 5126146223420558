#include "PhaseContinuity.h"

#include "BitMetric.h"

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

// e^(-i kBitTurn k) for k = -kBlock .. kBlock: the phase a block has
// reached after k more upper than lower bits, taken back.
const std::array<std::complex<double>, 2 * PhaseContinuity::kBlock + 1>& turnsBack() {
    static const auto table = [] {
        std::array<std::complex<double>, 2 * PhaseContinuity::kBlock + 1> t{};
        for (int k = -PhaseContinuity::kBlock; k <= PhaseContinuity::kBlock; ++k)
            t[static_cast<std::size_t>(k + PhaseContinuity::kBlock)] = std::polar(1.0, -kBitTurn * k);
        return t;
    }();
    return table;
}

}  // namespace

PhaseContinuity::AlignedBit PhaseContinuity::align(const ToneSample& bit) {
    const std::complex<double> at = std::polar(1.0, kReferenceTurn * bit.start);
    return {{std::complex<double>(bit.lower) * std::conj(at), std::complex<double>(bit.upper) * at},
            (bit.b > bit.y) == bit.bIsUpper,
            bit.bIsUpper};
}

double PhaseContinuity::middleBitLlr(const Block& bits, double scale, double drift) {
    const auto& back = turnsBack();
    // Every hypothesis' sum, built bit by bit: bit j of the index is the
    // tone of bit j (1 upper), and turns its count of upper less lower bits.
    std::array<std::complex<double>, kHypotheses> sum{};
    std::array<int, kHypotheses> turns{};
    const std::complex<double> undriftStep = std::polar(1.0, -drift);
    std::complex<double> undrift = 1.0;
    for (int j = 0, known = 1; j < kBlock; ++j, known <<= 1, undrift *= undriftStep) {
        for (int h = known - 1; h >= 0; --h) {
            for (int up = 1; up >= 0; --up) {
                const int next = h | (up ? known : 0);
                sum[next] = sum[h] + bits[j].sums[up] * undrift * back[turns[h] + kBlock];
                turns[next] = turns[h] + (up ? 1 : -1);
            }
        }
    }
    std::array<double, kHypotheses> x{};
    for (int h = 0; h < kHypotheses; ++h) x[h] = scale * std::abs(sum[h]);
    // ln I0(x) grows as x: hypotheses far below the best weigh nothing.
    const double least = *std::max_element(x.begin(), x.end()) - kNegligible;
    std::array<double, kHypotheses / 2> upper{}, lower{};
    int nUpper = 0, nLower = 0;
    for (int h = 0; h < kHypotheses; ++h) {
        if (x[h] < least) continue;
        const double metric = BitMetric::logBesselI0(x[h]);
        if ((h >> kHalf) & 1)
            upper[nUpper++] = metric;
        else
            lower[nLower++] = metric;
    }
    // With one side all negligible, the ratio is bounded by the margin.
    const double upperLog = nUpper > 0 ? logSumExp(upper.data(), nUpper) : BitMetric::logBesselI0(least);
    const double lowerLog = nLower > 0 ? logSumExp(lower.data(), nLower) : BitMetric::logBesselI0(least);
    const double upperOverLower = kShared * (upperLog - lowerLog);
    return bits[kHalf].bIsUpper ? upperOverLower : -upperOverLower;
}

void PhaseContinuity::observe(const AlignedBit& earlier, const AlignedBit& later) {
    // A tone kept over two bits keeps its phase on any transmitter; only a
    // change of tone tells.
    const bool first = earlier.upperStronger, second = later.upperStronger;
    if (first == second) return;
    const std::complex<double> turn =
        later.sums[second] * std::conj(earlier.sums[first]) * std::polar(1.0, first ? -kBitTurn : kBitTurn);
    meanTurn_ += kAverage * (turn - meanTurn_);
    size_ += kAverage * (std::abs(turn) - size_);
    const double a = agreement();
    if (!continuous_ && a > kTakeUp) continuous_ = true;
    if (continuous_ && a < kGiveUp) continuous_ = false;
}

double PhaseContinuity::agreement() const { return size_ > 0.0 ? std::abs(meanTurn_) / size_ : 0.0; }

double PhaseContinuity::drift() const { return std::arg(meanTurn_); }

void PhaseContinuity::reset() {
    meanTurn_ = {};
    size_ = 0.0;
    continuous_ = false;
}

}  // namespace sitorb
