#pragma once

#include "Ccir476.h"
#include "PairScores.h"

#include <array>
#include <cstdint>

namespace sitorb {

// Seven bit log-likelihood ratios of one character slot, first bit first.
using SlotLlr = std::array<float, 7>;

struct PairDecision {
    std::uint8_t code = 0;    // the chosen word (the DX word of a phasing pair)
    bool phasing = false;     // phasing signals 2 and 1, in DX and RX or the other way round
    float confidence = 0.0f;  // posterior probability of the choice
    float evidence = 0.0f;    // log-likelihood of "a valid pair" against random bits
    bool copiesAgree = false; // each copy alone decodes to the same choice
};

// Choice among the 35 words (and phasing) from the soft bits of
// both copies of a character: the likelihoods of both copies, each
// weighted by its reliability, times how often each word occurs in text.
class DiversityCombiner {
public:
    // Log-likelihood of each choice from the soft bits, up to a common term.
    static PairScores logLikelihoods(const SlotLlr& dx, const SlotLlr& rx);
    static double logSumExp(const PairScores& v);

    // With the prior of running text.
    static PairDecision combine(const SlotLlr& dx, const SlotLlr& rx);
    static PairDecision combine(const SlotLlr& dx, const SlotLlr& rx, const PairScores& prior);
};

}  // namespace sitorb
