#include "DiversityCombiner.h"

#include "Ccir476.h"
#include "TextStatistics.h"

#include <algorithm>
#include <cmath>
#include <array>

namespace sitorb {

namespace {

// Half the correlation of one copy's soft bits with each valid word, in
// the order of ccir476::validCodes(): the word's log-likelihood up to a
// term common to all words. Worked out once for both the pair and the copy
// alone, bit by bit for all words at once; one unused place more makes
// whole vectors of four for the compiler.
using WordScores = std::array<float, ccir476::kValidCount + 1>;
WordScores wordScores(const SlotLlr& copy) {
    // signs[bit][word]: +1 where the word's bit is B.
    static const auto signs = [] {
        std::array<WordScores, 7> table{};
        const auto& codes = ccir476::validCodes();
        for (std::size_t bit = 0; bit < 7; ++bit)
            for (std::size_t i = 0; i < codes.size(); ++i) table[bit][i] = ((codes[i] >> bit) & 1) ? 1.0f : -1.0f;
        return table;
    }();
    WordScores s{};
    for (std::size_t bit = 0; bit < 7; ++bit)
        for (std::size_t i = 0; i < s.size(); ++i) s[i] += signs[bit][i] * copy[bit];
    for (float& x : s) x *= 0.5f;
    return s;
}

PairScores pairScores(const WordScores& dx, const WordScores& rx) {
    static const std::size_t phasingDx = ccir476::indexOf(ccir476::kPhasingDx),
                             phasingRx = ccir476::indexOf(ccir476::kPhasingRx);
    constexpr std::size_t kPhasing = ccir476::kValidCount;
    PairScores m{};
    for (std::size_t i = 0; i < kPhasing; ++i) m[i] = dx[i] + rx[i];
    m[kPhasing] = dx[phasingDx] + rx[phasingRx];
    m[kPhasing + 1] = dx[phasingRx] + rx[phasingDx];
    return m;
}

double logCosh(double x) {
    x = std::abs(x);
    return x + std::log1p(std::exp(-2.0 * x)) - std::log(2.0);
}

// The most likely valid word from one copy alone.
std::uint8_t bestSingle(const WordScores& copy) {
    const auto best = std::max_element(copy.begin(), copy.begin() + ccir476::kValidCount);
    return ccir476::validCodes()[static_cast<std::size_t>(best - copy.begin())];
}

}  // namespace

double DiversityCombiner::logSumExp(const PairScores& v) {
    const double top = *std::max_element(v.begin(), v.end());
    double sum = 0.0;
    for (double x : v) sum += std::exp(x - top);
    return top + std::log(sum);
}

PairScores DiversityCombiner::logLikelihoods(const SlotLlr& dx, const SlotLlr& rx) {
    return pairScores(wordScores(dx), wordScores(rx));
}

PairDecision DiversityCombiner::combine(const SlotLlr& dx, const SlotLlr& rx) {
    return combine(dx, rx, TextStatistics::instance().logPairPrior());
}

PairDecision DiversityCombiner::combine(const SlotLlr& dx, const SlotLlr& rx, const PairScores& prior) {
    constexpr std::size_t kChoices = std::tuple_size_v<PairScores>;
    constexpr std::size_t kPhasing = ccir476::kValidCount, kPhasingSwapped = kPhasing + 1;
    const WordScores dxScores = wordScores(dx), rxScores = wordScores(rx);
    PairScores m = pairScores(dxScores, rxScores);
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
    const std::uint8_t a = bestSingle(dxScores), b = bestSingle(rxScores);
    if (best == kPhasing)
        d.copiesAgree = a == ccir476::kPhasingDx && b == ccir476::kPhasingRx;
    else if (best == kPhasingSwapped)
        d.copiesAgree = a == ccir476::kPhasingRx && b == ccir476::kPhasingDx;
    else
        d.copiesAgree = a == d.code && b == d.code;
    return d;
}

}  // namespace sitorb
