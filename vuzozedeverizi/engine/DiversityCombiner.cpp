#include "DiversityCombiner.h"

#include "Ccir476.h"
#include "TextStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sitorb {

namespace {

// Half the correlation of soft bits with a word: its log-likelihood up to a
// term common to all words.
float score(const SlotLlr& llr, std::uint8_t code) {
    float s = 0.0f;
    for (int i = 0; i < 7; ++i) s += ((code >> i) & 1) ? llr[i] : -llr[i];
    return 0.5f * s;
}

double logCosh(double x) {
    x = std::abs(x);
    return x + std::log1p(std::exp(-2.0 * x)) - std::log(2.0);
}

// The most likely valid word from one copy alone.
std::uint8_t bestSingle(const SlotLlr& copy) {
    std::uint8_t best = 0;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (auto c : ccir476::validCodes()) {
        const float s = score(copy, c);
        if (s > bestScore) bestScore = s, best = c;
    }
    return best;
}

}  // namespace

double DiversityCombiner::logSumExp(const PairScores& v) {
    const double top = *std::max_element(v.begin(), v.end());
    double sum = 0.0;
    for (double x : v) sum += std::exp(x - top);
    return top + std::log(sum);
}

PairScores DiversityCombiner::logLikelihoods(const SlotLlr& dx, const SlotLlr& rx) {
    constexpr std::size_t kPhasing = ccir476::kValidCount;
    PairScores m{};
    const auto& codes = ccir476::validCodes();
    for (std::size_t i = 0; i < codes.size(); ++i) m[i] = score(dx, codes[i]) + score(rx, codes[i]);
    m[kPhasing] = score(dx, ccir476::kPhasingDx) + score(rx, ccir476::kPhasingRx);
    m[kPhasing + 1] = score(dx, ccir476::kPhasingRx) + score(rx, ccir476::kPhasingDx);
    return m;
}

PairDecision DiversityCombiner::combine(const SlotLlr& dx, const SlotLlr& rx) {
    return combine(dx, rx, TextStatistics::instance().logPairPrior());
}

PairDecision DiversityCombiner::combine(const SlotLlr& dx, const SlotLlr& rx, const PairScores& prior) {
    constexpr std::size_t kChoices = std::tuple_size_v<PairScores>;
    constexpr std::size_t kPhasing = ccir476::kValidCount, kPhasingSwapped = kPhasing + 1;
    PairScores m = logLikelihoods(dx, rx);
    const auto& codes = ccir476::validCodes();

    // Evidence of structure weighs all choices alike; the choice itself
    // is the most probable one given how often each word occurs.
    const double likelihood = logSumExp(m);
    for (std::size_t i = 0; i < kChoices; ++i) m[i] += prior[i];
    const std::size_t best = static_cast<std::size_t>(std::max_element(m.begin(), m.end()) - m.begin());

    double unstructured = 0.0;
    for (int i = 0; i < 7; ++i) unstructured += logCosh(0.5 * dx[i]) + logCosh(0.5 * rx[i]);

    PairDecision d;
    d.phasing = best >= kPhasing;
    d.code = d.phasing ? ccir476::kPhasingDx : codes[best];
    d.confidence = static_cast<float>(std::exp(m[best] - logSumExp(m)));
    d.evidence = static_cast<float>(likelihood - std::log(double(kChoices)) - unstructured);
    const std::uint8_t a = bestSingle(dx), b = bestSingle(rx);
    if (best == kPhasing)
        d.copiesAgree = a == ccir476::kPhasingDx && b == ccir476::kPhasingRx;
    else if (best == kPhasingSwapped)
        d.copiesAgree = a == ccir476::kPhasingRx && b == ccir476::kPhasingDx;
    else
        d.copiesAgree = a == d.code && b == d.code;
    return d;
}

}  // namespace sitorb
